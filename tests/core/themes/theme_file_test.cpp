/*
 * Tests reading and writing theme files: how each key is parsed and defaulted, that every key
 * survives a write and a read in a fixed order, which files are refused, and what a new theme
 * holds. Most cases go through keyAfterReading, which parses text into a Theme and serialises it
 * again, so each value is checked as it would be written back, defaults included. everyKeyChanged
 * walks themeKeys to give each field a value unlike its default.
 */
#include "core/themes/theme_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/ini_file.h"
#include "core/themes/theme_keys.h"
#include "support/temp_folder.h"

namespace nalvo {
namespace {

// What a theme read from text holds under one key, in the file's own spelling.
std::string keyAfterReading(std::string_view text, std::string_view section, std::string_view key) {
    return IniFile::parse(themeText(parseTheme(text, "t"))).readString(section, key, "<none>");
}

struct KeyCase {
    const char* what;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;
};

TEST(ThemeFile, KeysReadWithTheirRulesAndDefaults) {
    // Booleans are false only for the exact text false or a missing key. Colours are signed 32-bit
    // values, so 4294967295 wraps to -1, while text or a value past 32 bits gives 0. Numbers may
    // carry blanks but fall back when unreadable or out of range, and margins past 1000 or crossed
    // take their defaults. When a section repeats, the first value found is kept. Missing notice
    // keys copy the server's keys, and a notice key that is present wins.
    const KeyCase cases[] = {
        {"only exactly false is false", "[TEXT]\nyoubold=False", "TEXT", "youbold", "true"},
        {"false is false", "[TEXT]\nyoubold=false", "TEXT", "youbold", "false"},
        {"any other text is true", "[TEXT]\nserveritalic=0", "TEXT", "serveritalic", "true"},
        {"a missing boolean is false", "[TEXT]\n", "IMAGES", "tileon", "false"},
        {"keys match without case", "[text]\nYOUBOLD=true", "TEXT", "youbold", "true"},
        {"a system colour is kept", "[TEXT]\nbackcolor=-2147483633", "TEXT", "backcolor",
         "-2147483633"},
        {"white", "[TEXT]\nyoucolor=16777215", "TEXT", "youcolor", "16777215"},
        {"an unsigned colour reads as signed", "[TEXT]\nlinkcolor=4294967295", "TEXT", "linkcolor",
         "-1"},
        {"an unreadable colour falls back", "[TEXT]\nothercolor=0xFF", "TEXT", "othercolor", "0"},
        {"a colour past 32 bits falls back", "[TEXT]\nothercolor=99999999999", "TEXT", "othercolor",
         "0"},
        {"a number with blanks reads", "[TEXT]\nyousize= 12 ", "TEXT", "yousize", "12"},
        {"an unreadable size falls back", "[TEXT]\nyousize=big", "TEXT", "yousize", "8"},
        {"a huge size falls back", "[TEXT]\nnicklistfontsize=100000", "TEXT", "nicklistfontsize",
         "8"},
        {"a margin past 1000 falls back", "[TEXT]\ntextscalex2=5000", "TEXT", "textscalex2", "995"},
        {"crossed margins take their defaults", "[TEXT]\ntextscalex1=900\ntextscalex2=100", "TEXT",
         "textscalex1", "5"},
        {"missing section: face default", "", "TEXT", "youfont", "MS Sans Serif"},
        {"missing section: entry face default", "", "TEXT", "textentryfont", "MS SANS SERIF"},
        {"missing section: picture name default", "", "IMAGES", "tilename", "l"},
        {"missing section: margin default", "", "TEXT", "textscaley1", "5"},
        {"missing section: colour default", "", "TEXT", "nicklistmetextcolor", "0"},
        {"a line without = is skipped", "[TEXT]\nyoucolor\nyousize=9", "TEXT", "yousize", "9"},
        {"a header without its bracket still counts", "[TEXT\nyousize=9\n[TEXT]\nyousize=10",
         "TEXT", "yousize", "9"},
        {"a CR inside text becomes a blank", "[IMAGES]\ntilename=a\rb\r", "IMAGES", "tilename",
         "a b"},
        {"text keeps its bytes", "[THEMEDATA]\nAuthor=Z\xC3\xA9 =x", "THEMEDATA", "Author",
         "Z\xC3\xA9 =x"},
        // Themes made before notices had a style of their own show them as server messages.
        {"a missing notice colour is the server colour", "[TEXT]\nservercolor=255", "TEXT",
         "noticecolor", "255"},
        {"a missing notice face is the server face", "[TEXT]\nserverfont=Serif", "TEXT",
         "noticefont", "Serif"},
        {"a missing notice size is the server size", "[TEXT]\nserversize=14", "TEXT", "noticesize",
         "14"},
        {"a notice key of its own wins", "[TEXT]\nserverbold=true\nnoticebold=false", "TEXT",
         "noticebold", "false"},
        {"without either the server default", "", "TEXT", "noticefont", "MS Sans Serif"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(keyAfterReading(c.text, c.section, c.key), c.expected) << c.what;
}

// Every key a different value from its default, so a key that is not written or not read
// back shows.
Theme everyKeyChanged() {
    Theme theme;
    theme.name = "round";
    int i = 0;
    for (const ThemeKey& key : themeKeys()) {
        ++i;
        // key.field returns a variant of pointers into the theme, one alternative per field type,
        // so the lambda picks the new value by the type pointed to.
        std::visit(
            [&](auto* field) {
                using Field = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, std::string>)
                    *field = "value " + std::to_string(i);
                else if constexpr (std::is_same_v<Field, bool>)
                    *field = true;
                else if constexpr (std::is_same_v<Field, Colour>)
                    *field = Colour::fromThemeValue(i % 2 ? i * 65793 : -2147483648 + i);
                else
                    *field = key.minimum + i % 7 + 1;
            },
            key.field(theme));
    }
    // The left and top margins got small numbers above; 990 keeps the right and bottom well past
    // them, since crossed margins would be read back as defaults and break the round trip.
    theme.chat.textScaleX2 = theme.chat.textScaleY2 = 990;  // apart from the left and top
    return theme;
}

TEST(ThemeFile, EveryKeyRoundTripsInTheSavedOrder) {
    test::TempFolder folder;
    const Theme theme = everyKeyChanged();
    ASSERT_TRUE(writeThemeFile(folder / "round.nth", theme).ok());

    const ThemeFileRead read = readThemeFile(folder / "round.nth", "round");
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.refusal, "");
    // Comparing the whole theme catches any key that is not written or not read back.
    EXPECT_EQ(read.theme, theme);

    // Keys keep the table's order within their section; sections come in order of first use.
    std::vector<std::string> sections;
    // The expected order is derived from the key table rather than listed, so it follows the table
    // when keys are added.
    for (const ThemeKey& key : themeKeys())
        if (std::find(sections.begin(), sections.end(), key.section) == sections.end())
            sections.emplace_back(key.section);
    std::vector<std::string> expected;
    for (const std::string& section : sections)
        for (const ThemeKey& key : themeKeys())
            if (key.section == section) expected.emplace_back(key.key);
    const std::string text = themeText(theme);
    const IniFile written = IniFile::parse(text);
    std::vector<std::string> keys;
    for (const std::string& section : sections)
        for (const std::string& key : written.keys(section))
            keys.push_back(key);
    EXPECT_EQ(keys, expected);
    // Booleans are written as lowercase true, each on its own line.
    EXPECT_NE(text.find("\nyoubold=true\n"), std::string::npos);
}

TEST(ThemeFile, HugeBinaryAndMissingFilesAreNotRead) {
    test::TempFolder folder;
    // The text before the padding puts the file over kMaxThemeFileSize; the refusal message gives
    // the full size, the 21 bytes of keys plus the padding.
    test::writeBytes(folder / "huge.nth",
                     "[TEXT]\nbackcolor=255\n" + std::string(kMaxThemeFileSize, ';'));
    // The length is given because a std::string built from the literal alone would stop at the
    // embedded NUL; 24 also counts the literal's own terminating NUL.
    test::writeBytes(folder / "binary.nth", std::string("[TEXT]\nbackcolor=255\n\0\x7f", 24));

    const ThemeFileRead huge = readThemeFile(folder / "huge.nth", "huge");
    EXPECT_EQ(huge.refusal, "huge.nth is too large to be a theme (65557 bytes).");
    // A refused file yields the new-theme defaults under the requested name, not the backcolor 255
    // it holds.
    EXPECT_EQ(huge.theme.chat, newTheme().chat);
    EXPECT_EQ(huge.theme.name, "huge");

    const ThemeFileRead binary = readThemeFile(folder / "binary.nth", "binary");
    EXPECT_EQ(binary.refusal, "binary.nth is not a theme file (it holds binary data).");
    EXPECT_EQ(binary.theme.chat.backColor, Colour::rgb(0, 0, 0));

    const ThemeFileRead missing = readThemeFile(folder / "none.nth", "none");
    // A missing file is not an error: found is false and no refusal is given.
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.refusal, "");
}

TEST(ThemeFile, NewThemeIsWhiteOnBlackWithANavySelection) {
    const Theme theme = newTheme();
    EXPECT_EQ(theme.name, "NewTheme1");
    EXPECT_EQ(theme.author, "You");
    EXPECT_EQ(theme.description, "New Theme");
    const std::string text = themeText(theme);
    // A new theme writes a left margin of 0, unlike the 5 that a file without textscalex1 reads
    // as.
    for (const char* line : {"backcolor=0\n", "youcolor=16777215\n", "selectbackcolor=8388608\n",
                             "textscalex1=0\n", "textscaley2=995\n", "youfont=MS SANS SERIF\n",
                             "nicklistselectbackcolor=8388608\n", "tileon=false\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace nalvo
