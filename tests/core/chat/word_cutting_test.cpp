/*
 * Tests how a coded chat line becomes styled words. Control codes set or toggle bold, underline,
 * reverse, italic, strikethrough, monospace and numbered or hex colours, and ignore switches in
 * the look drop them. Colours and fonts are resolved per word, and words wider than 80 pixels are
 * cut into pieces of whole characters. Cases write codes in caret form, which codes() turns into
 * bytes. Results are compared through describeWords as text|flags colour,background, where S is
 * the style colour and - means no background.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/chat/tchattext.h"
#include "core/chat/utf8.h"
#include "core/chat/word_cutter.h"
#include "fakes/fixed_width_measurer.h"

namespace nalvo::test {
namespace {

using Words = std::vector<std::string>;

struct CodedCase {
    const char* name;
    std::string text;
    Words words;
};

// Adds text as one Other line to a fresh view with the default measurer and no view size, then
// describes each resulting word.
Words cutWords(const std::string& text, const ChatLook& look = {}) {
    FixedWidthMeasurer measurer;
    Tchattext view(measurer);
    view.applyLook(look);
    view.addline(TextStyle::Other, text);
    return describeWords(view);
}

TEST(WordCutting, CodedLinesGiveTheseWords) {
    // Colour numbers take up to two digits. 99 keeps the foreground and drops the background, and
    // a bare ^K resets to the style colour. A code whose arguments cannot be read, such as a comma
    // with no digits, is left as text. In the reverse cases V,S means the view's back colour as
    // text and the style colour as background, as the palette test below checks.
    const CodedCase cases[] = {
        {"plain words keep their spaces", "hi there you", {"hi |S,-", "there |S,-", "you|S,-"}},
        {"a leading space joins the first word", " lead on", {" lead |S,-", "on|S,-"}},
        {"colour with background", "^K4,12red on", {"red |4,12", "on|4,12"}},
        {"two-digit numbers", "^K04,12x", {"x|4,12"}},
        {"colour 99 keeps the colour and drops the background",
         "^K4,12a ^K99b",
         {"a |4,12", "b|4,-"}},
        {"a foreground alone drops the background", "^K4,12a ^K9b", {"a |4,12", "b|9,-"}},
        {"a colour code before a letter resets to the style colour",
         "^K4,12a ^Kb",
         {"a |4,12", "b|S,-"}},
        {"an invalid background", "^K12,99x", {"x|12,-"}},
        {"a comma without digits stays text", "^K4,hi", {",hi|4,-"}},
        {"a trailing code makes no empty word", "plain^B", {"plain|S,-"}},
        {"bold toggles and the code starts a word",
         "^Bbold^B text",
         {"bold|BS,-", " |S,-", "text|S,-"}},
        {"underline", "^Uu^Un", {"u|US,-", "n|S,-"}},
        {"reverse then plain then reverse",
         "^Rrev^Oplain ^Ragain",
         {"rev|RV,S", "plain |S,-", "again|RV,S"}},
        {"a colour inside reverse, reverse off", "^Ra^K4b^Rc", {"a|RV,S", "b|R4,-", "c|S,-"}},
        {"plain ends everything", "^B^U^K4,5x^Oy", {"x|BU4,5", "y|S,-"}},
        {"a line of codes only is an empty line", "^B^B", {"|BS,-"}},
        {"a lone code is nothing", "^O", {}},
        {"italic, strikethrough and monospace toggle",
         "^Ii ^Ss ^Mm^I^S^M n",
         {"i |IS,-", "s |IXS,-", "m|IXMS,-", " |S,-", "n|S,-"}},
        {"plain ends the newer codes too", "^I^S^Mx^Oy", {"x|IXMS,-", "y|S,-"}},
        {"hex colour with background",
         "^HFF8000,00ff00x y",
         {"x |#FF8000,#00FF00", "y|#FF8000,#00FF00"}},
        {"a hex foreground alone drops the background",
         "^H112233,445566a ^Ha0b0c0b",
         {"a |#112233,#445566", "b|#A0B0C0,-"}},
        {"a hex code without six digits resets the colour",
         "^K4,5a ^H12345z",
         {"a |4,5", "12345z|S,-"}},
        {"a hex background cut short stays text", "^H0000ff,12x", {",12x|#0000FF,-"}},
        {"numbered and hex colours replace each other",
         "^H0000ffa ^K3b",
         {"a |#0000FF,-", "b|3,-"}},
        {"other control bytes are dropped, never shown",
         "a\x01"
         "b\tc\x7f d\x07",
         {"a|S,-", "b|S,-", "c|S,-", " |S,-", "d|S,-"}},
    };
    // codes() turns the caret notation into control bytes before the line is cut; the case name is
    // printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(cutWords(codes(c.text)), c.words) << c.name;
}

TEST(WordCutting, IgnoredCodesAreRemovedWithoutEffect) {
    struct IgnoreCase {
        std::function<void(ChatLook&)> ignore;
        std::string text;
        Words words;
    };
    // Each switch strips only its own part of a code. Ignoring text colour keeps the background,
    // and ignoring back colour keeps the foreground, for hex colours as for numbered ones.
    const IgnoreCase cases[] = {
        {[](ChatLook& l) { l.ignoreMircBold = true; },
         "a ^Bb^B c",
         {"a |S,-", "b|S,-", " |S,-", "c|S,-"}},
        {[](ChatLook& l) { l.ignoreMircUnderline = true; }, "^Uu", {"u|S,-"}},
        {[](ChatLook& l) { l.ignoreMircReverse = true; }, "^Rr", {"r|S,-"}},
        {[](ChatLook& l) { l.ignoreMircTextColor = true; }, "^K4,12x", {"x|S,12"}},
        {[](ChatLook& l) { l.ignoreMircBackColor = true; }, "^K4,12x", {"x|4,-"}},
        {[](ChatLook& l) { l.ignoreMircTextColor = true; }, "^H102030,405060x", {"x|S,#405060"}},
        {[](ChatLook& l) { l.ignoreMircBackColor = true; }, "^H102030,405060x", {"x|#102030,-"}},
    };
    for (const auto& c : cases) {
        ChatLook look;
        c.ignore(look);
        EXPECT_EQ(cutWords(codes(c.text), look), c.words) << c.text;
    }
}

TEST(WordCutting, ColoursResolveThroughPaletteStyleAndView) {
    FixedWidthMeasurer measurer;
    Tchattext view(measurer);
    ChatLook look;
    look.backColor = Colour::fromThemeValue(-2147483643);  // a system colour, kept as is
    look.styles[1].color = Colour::rgb(1, 2, 3);
    view.applyLook(look);
    view.addline(TextStyle::Other, codes("^K4,12red ^Rrev"));
    const auto& words = view.words();
    ASSERT_EQ(words.size(), 2u);
    // Palette entries 4 and 12 resolve to pure red and pure blue.
    EXPECT_EQ(view.wordColor(words[0]), Colour::rgb(255, 0, 0));
    EXPECT_EQ(view.wordBackColor(words[0]), Colour::rgb(0, 0, 255));
    // Reversed, the word takes the look's back colour as its text and the Other style colour, set
    // through styles[1], as its background.
    EXPECT_EQ(view.wordColor(words[1]), Colour::fromThemeValue(-2147483643));
    EXPECT_EQ(view.wordBackColor(words[1]), Colour::rgb(1, 2, 3));
    EXPECT_EQ(mircColour(5), Colour::rgb(141, 84, 7));
    EXPECT_EQ(mircColour(13), Colour::rgb(243, 177, 202));
}

// An italic style starts its lines slanted and the italic code turns that off, as the bold
// code does in a bold style; each mix of switches has its own font.
TEST(WordCutting, StyleSlantStartsTheLineAndFontsFollowTheSwitches) {
    ChatLook look;
    look.styles[1].italic = true;
    look.styles[1].fontName = "Body";
    EXPECT_EQ(cutWords(codes("a ^Ib ^Oc"), look), (Words{"a |IS,-", "b |S,-", "c|IS,-"}));

    FixedWidthMeasurer measurer;
    Tchattext view(measurer);
    view.applyLook(look);
    view.addline(TextStyle::Other, codes("^B^Ub^I^Sx^Mm"));
    const FontSpec& struck = view.wordFont(view.words()[1]);
    EXPECT_TRUE(struck.bold && !struck.italic && struck.underline && struck.strikeOut);
    EXPECT_EQ(struck.family, "Body");
    EXPECT_EQ(view.wordFont(view.words()[2]).family, ChatFonts::kMonospaceFace);
    // The monospace word keeps the line's height.
    EXPECT_EQ(view.wordHeight(view.words()[2]), view.wordHeight(view.words()[0]));
}

TEST(WordCutting, WideWordsAreCutAt80PixelsAndContinueOnTheSameLine) {
    FixedWidthMeasurer measurer(6);  // 13 characters fit in 80 pixels
    Tchattext view(measurer);
    view.setViewSize(1000, 400);
    view.addline(TextStyle::Server, "abcdefghijklmnopqrstuvwxyz0123 next");
    // At 6 pixels a character, 80 / 6 gives 13 characters, 78 pixels, per piece. The 30 letters
    // and digits make pieces of 13, 13 and 4, and the last piece keeps its space.
    EXPECT_EQ(describeWords(view),
              (Words{"abcdefghijklm|S,-", "nopqrstuvwxyz|S,-", "0123 |S,-", "next|S,-"}));
    const auto& words = view.words();
    EXPECT_EQ(words[0].width, 78);
    EXPECT_EQ(words[1].x, words[0].x + 78);
    EXPECT_EQ(words[2].line, 0);
    // Only the first piece starts a word; the next piece follows at once on the same row.
    EXPECT_TRUE(words[0].linestart);
    EXPECT_FALSE(words[1].linestart);
}

TEST(WordCutting, CutsNeverSplitACharacter) {
    FixedWidthMeasurer measurer(6);
    Tchattext view(measurer);
    std::string accents;
    for (int i = 0; i < 20; ++i)
        accents += "\xc3\xa9";
    view.addline(TextStyle::Server, accents);
    // Forty bytes of a repeated two-byte unit: 13 characters, 26 bytes, fit in 80 pixels, and the
    // remaining 7 characters make 14 bytes.
    ASSERT_EQ(view.words().size(), 2u);
    EXPECT_EQ(view.wordText(view.words()[0]).size(), 26u);
    EXPECT_EQ(view.wordText(view.words()[1]).size(), 14u);

    // A line that is not UTF-8 is read as Windows-1252 before it is cut.
    view.addline(TextStyle::Server, "caf\xe9");
    EXPECT_EQ(view.wordText(view.words().back()), "caf\xc3\xa9");
}

// Every piece of a long word holds as many whole characters as fit in 80 pixels (one at least),
// and the pieces put together give the word back.
TEST(WordCutting, LongWordsAreCutIntoTheWidestPiecesOfWholeCharacters) {
    const auto repeat = [](const std::string& unit, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += unit;
        return text;
    };
    // At 8 pixels ten characters take exactly 80, so that word stays whole. At 80 and 100 pixels
    // each piece is a single character, even when it is wider than the limit.
    const struct {
        const char* name;
        int charWidth;
        std::string word;
    } cases[] = {
        {"a word of 100 000 letters", 6, repeat("a", 100000)},
        {"characters of one to four bytes", 6,
         repeat("a\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", 25000)},
        {"characters that only fit alone", 80, repeat("\xe2\x82\xac", 50)},
        {"characters too wide even alone", 100, repeat("x\xc3\xa9", 50)},
        {"characters of no width fit in one piece", 0, repeat("\xe2\x80\x8b", 5000)},
        {"a word that just fits", 8, repeat("\xc3\xa9", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FixedWidthMeasurer measurer(c.charWidth);
        Tchattext view(measurer);
        view.addline(TextStyle::Server, c.word);
        // A piece holds kMaxWordWidth divided by the character width, at least one; with zero
        // width nothing limits a piece, so the whole word is one piece.
        const std::size_t perPiece = c.charWidth == 0
                                         ? utf8CharCount(c.word)
                                         : std::max<std::size_t>(1, kMaxWordWidth / c.charWidth);
        std::string joined;
        std::size_t left = utf8CharCount(c.word);
        for (const tword& word : view.words()) {
            const std::string piece(view.wordText(word));
            ASSERT_TRUE(isValidUtf8(piece));
            // Every piece but the last must be full, and the last holds what is left.
            ASSERT_EQ(utf8CharCount(piece), std::min(perPiece, left));
            ASSERT_EQ(word.width, static_cast<int>(utf8CharCount(piece)) * c.charWidth);
            left -= utf8CharCount(piece);
            joined += piece;
        }
        // Joining the pieces must give back the exact bytes, so nothing is lost or repeated at a
        // cut.
        EXPECT_EQ(joined, c.word);
    }
}

}  // namespace
}  // namespace nalvo::test
