/*
 * Checks the mIRC text helpers: expanding typed escapes into formatting codes, stripping codes and
 * colour numbers, reading hex colour pairs, and making display text valid UTF-8. Expected text is
 * written in caret notation, and codes() from the support header turns it into the control bytes
 * compared against.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/chat/chat_test_support.h"
#include "core/chat/mirc_codes.h"
#include "core/chat/utf8.h"

namespace nalvo::test {
namespace {

// in is the input text and out the expected result; for the code tests either may be written in
// caret notation.
struct TextCase {
    std::string in;
    std::string out;
};

TEST(MircText, ExpandCodeEscapesReplacesTypedForms) {
    const TextCase cases[] = {
        {R"(\\bhi\\b)", "^Bhi^B"},
        {R"(\\u\\r\\o\\k4,12x)", "^U^R^O^K4,12x"},
        {R"(\\B \b \\x)", R"(\\B \b \\x)"},  // case-sensitive; one backslash is text
        {R"(\\\b)", "\\^B"},                 // the leftmost occurrence wins
        {R"(end\\)", R"(end\\)"},            // an escape cut short at the end stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandCodeEscapes(c.in), codes(c.out)) << c.in;
}

TEST(MircText, StripCodesRemovesCodesAndExactlyTheColourNumbers) {
    // A colour code takes at most two foreground digits and, after a comma, at most two background
    // digits. "^K04123" therefore keeps "123", and a comma with no digits on either side stays as
    // text.
    const TextCase cases[] = {
        {"^Bb^Uu^Rr^Oo", "buro"},
        {"^K4,12red", "red"},
        {"^K04123 users", "123 users"},  // only the digits the colour uses go
        {"^K12,05 topic", " topic"},
        {"^K,5x", ",5x"},
        {"^K4,x", ",x"},
        {"a^K99,99b", "ab"},
        {"tail^K", "tail"},
        {"^Ii^Ss^Mm", "ism"},
        {"^H00ff00green ^H102030,405060x^Hy", "green xy"},
        {"^Hfff,abc", "fff,abc"},  // too few digits are text
        {"^H0a0B0c,12", ",12"},
        {"a\x01"
         "b\tc\x7f\x1b[0m",
         "abc[0m"},  // no control byte is left
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripCodes(codes(c.in)), c.out) << c.in;
}

TEST(MircText, HexColoursAreSixDigitsWithAnOptionalBackground) {
    // foreground and background are -1 when absent; length is how many characters the colour text
    // used, 0 when no colour was read.
    const struct {
        std::string text;
        std::int32_t foreground;
        std::int32_t background;
        std::size_t length;
    } cases[] = {
        {"FF8000rest", 0xFF8000, -1, 6},
        {"ff8000,0000fFx", 0xFF8000, 0x0000FF, 13},
        {"ff8000,00", 0xFF8000, -1, 6},
        {"ff800", -1, -1, 0},
        {"ff800g", -1, -1, 0},
        {",ff8000", -1, -1, 0},
        {"", -1, -1, 0},
        {"000000,ffffff", 0, 0xFFFFFF, 13},
    };
    for (const auto& c : cases) {
        const mirc::HexColours colours = mirc::readHexColours(c.text);
        EXPECT_EQ(colours.foreground, c.foreground) << c.text;
        EXPECT_EQ(colours.background, c.background) << c.text;
        EXPECT_EQ(colours.length, c.length) << c.text;
    }
}

// Valid UTF-8 passes through unchanged. Otherwise each byte is read as Windows-1252, so cut-short,
// surrogate and overlong sequences become separate characters.
TEST(MircText, DisplayTextIsUtf8WhenValidElseWindows1252) {
    const TextCase cases[] = {
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"caf\xe9", "caf\xc3\xa9"},
        {"\x80 \x93quoted\x94", "\xe2\x82\xac \xe2\x80\x9cquoted\xe2\x80\x9d"},
        {"\xc3", "\xc3\x83"},                              // a sequence cut short
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},  // a surrogate is not UTF-8
        {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                  // nor an overlong form
        {"\x81", "\xc2\x81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toDisplayUtf8(c.in), c.out) << c.in;
        // Whatever the input, the converted text must itself be valid UTF-8.
        EXPECT_TRUE(isValidUtf8(toDisplayUtf8(c.in)));
    }
}

}  // namespace
}  // namespace nalvo::test
