// Themes as the user meets them: conversations open in the theme their use list names, take
// another when the list changes, and report damaged themes without breaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/common/text.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

// The colour Sky's backcolor=8404000 is expected to load as; with 255 read as pure red and 65280
// as pure green below, theme colours keep red in the low byte.
constexpr Colour kSky = Colour::rgb(0x20, 0x3C, 0x80);

// Fixture that writes theme files and reads back what a conversation shows; writeTheme does not
// create the themes folder, so each test creates it first.
class Themes : public ClientScenario {
  protected:
    void writeTheme(const std::string& file, const std::string& text) {
        // Binary mode writes the bytes exactly as given, so the damaged-theme test can write raw
        // binary content and its sizes stay as counted.
        std::ofstream(folder() / "themes" / file, std::ios::binary) << text;
    }
    void writeSky() {
        // Every [TEXT] key here is checked in the first test, and the Author key under [THEMEDATA]
        // becomes theme.author.
        writeTheme("Sky.nth",
                   "[TEXT]\nbackcolor=8404000\nyoucolor=16777215\nyoufont=MS Sans Serif\n"
                   "nicklistbackcolor=255\nnicklistfontsize=11\ntextentrybackcolor=65280\n"
                   "textentryfont=Serif\n[THEMEDATA]\nAuthor=Ann\n");
    }
    // Rebuilds the visible lines by appending each word's text to the current string and starting
    // a new string at each word marked linestart.
    std::vector<std::string> lines(const Tpickeritem& record) const {
        std::vector<std::string> out;
        const Tchattext& view = *record.chatview;
        for (const tword& word : view.words()) {
            if (word.linestart) out.emplace_back();
            out.back() += view.wordText(word);
        }
        return out;
    }
    Tpickeritem& join(const std::string& channel) {
        // The server's JOIN echo for the user's own nick opens the channel conversation, and with
        // it the theme picked from the use list.
        feed(":alpha!al@home JOIN :" + channel);
        Tpickeritem* record = client->conversations().findchannel(channel);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    // Use-list entries are a lower-case theme name followed by comma-separated kind codes with a
    // target, such as CH#nalvo for one channel or CH!unused! for the channel default.
    std::vector<std::string>& useList() { return client->settings().display.themeAssignments; }
};

TEST_F(Themes, AChannelOpensInItsThemeAndAnOtherInTheDefault) {
    std::filesystem::create_directories(folder() / "themes");
    writeSky();
    useList() = {"sky,CH#nalvo"};
    const Tpickeritem& sky = join("#nalvo");
    EXPECT_EQ(sky.chatview->look().backColor, kSky);
    // The name comes from the file on disk, Sky.nth, not from the lower-case sky in the use list.
    EXPECT_EQ(sky.theme.name, "Sky");
    EXPECT_EQ(sky.theme.author, "Ann");
    EXPECT_EQ(sky.theme.nickList.backColor, Colour::rgb(255, 0, 0));
    EXPECT_EQ(sky.theme.nickList.fontSize, 11);
    EXPECT_EQ(sky.theme.entry.backColor, Colour::rgb(0, 255, 0));
    EXPECT_EQ(sky.theme.entry.fontName, "Serif");
    EXPECT_EQ(sky.theme.errors, "");

    // #other has no entry of its own, so it falls to the channel default, which names a theme that
    // has no file.
    useList() = {"sky,CH#nalvo", "nothere,CH!unused!"};
    const Tpickeritem& other = join("#other");
    // A theme whose file is gone is worn as the built-in look, under its own name.
    EXPECT_EQ(other.theme.name, "nothere");
    EXPECT_EQ(other.chatview->look(), newTheme().chat);
}

TEST_F(Themes, ChangingTheUseListRestylesOpenConversations) {
    std::filesystem::create_directories(folder() / "themes");
    writeSky();
    // The built-in theme is every kind's default; the use list holds names in lower case.
    useList() = {"newtheme1,CH!unused!,PC!unused!,DC!unused!"};
    Tpickeritem& channel = join("#nalvo");
    feed(":bob!b@h PRIVMSG alpha :hi");
    Tpickeritem* chat = client->conversations().findprivate("bob");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(channel.theme.name, "NewTheme1");
    std::vector<std::uint64_t> restyled;
    auto watch =
        client->conversations().restyled.connect([&](std::uint64_t id) { restyled.push_back(id); });

    // #NALVO matches the open #nalvo, and usesChanged restyles only the conversations whose theme
    // changed, so the private chat keeps NewTheme1 and only the channel's id is signalled.
    client->themes().uses().addUse("Sky", ThemeUseKind::Channel, "#NALVO");
    client->themes().usesChanged();
    EXPECT_EQ(channel.chatview->look().backColor, kSky);
    EXPECT_EQ(channel.theme.nickList.backColor, Colour::rgb(255, 0, 0));
    EXPECT_EQ(chat->theme.name, "NewTheme1");
    EXPECT_EQ(restyled, std::vector<std::uint64_t>{channel.id()});

    // Lines already shown stay, in the new look.
    const std::vector<std::string> shown = lines(*chat);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "<bob> hi"), shown.end());
    // The private default now reaches bob's chat; its earlier text is kept and redrawn, and the
    // restyled signal fires a second time.
    client->themes().uses().addUse("Sky", ThemeUseKind::PrivateDefault, "");
    client->themes().usesChanged();
    EXPECT_EQ(chat->chatview->look().backColor, kSky);
    EXPECT_EQ(lines(*chat), shown);
    EXPECT_EQ(restyled.size(), 2u);
}

TEST_F(Themes, DamagedThemesAreReportedAndNeverHalfApplied) {
    std::filesystem::create_directories(folder() / "themes");
    // pic names a tile picture that does not exist, big pads a valid theme to 100021 bytes (21 for
    // the two text lines plus 100000 filler), and bin holds binary bytes.
    writeTheme("pic.nth", "[IMAGES]\ntileon=true\ntilename=gone.bmp\n[TEXT]\nbackcolor=255\n");
    writeTheme("big.nth", "[TEXT]\nbackcolor=255\n" + std::string(100000, '#'));
    writeTheme("bin.nth", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    useList() = {"pic,CH#pic", "big,CH#big", "bin,CH#bin"};

    // The errors come before anything else the conversation shows.
    const Tpickeritem& pic = join("#pic");
    ASSERT_FALSE(lines(pic).empty());
    // A missing picture only drops the tile: the theme's backcolor=255 still applies, so the rest
    // of the theme is used.
    EXPECT_EQ(lines(pic).front(), "THEME ERROR - Can't find gone.bmp for Background.");
    EXPECT_FALSE(pic.chatview->look().tileOn);
    EXPECT_EQ(pic.chatview->look().backColor, Colour::rgb(255, 0, 0));
    EXPECT_TRUE(statusShows("The theme pic lacks its background picture gone.bmp."));

    const Tpickeritem& big = join("#big");
    ASSERT_FALSE(lines(big).empty());
    EXPECT_EQ(lines(big).front(),
              "THEME ERROR - big.nth is too large to be a theme (100021 bytes).  Using the "
              "built-in look instead.");
    // An oversized or binary file is refused whole, and the built-in look is used instead.
    EXPECT_EQ(big.chatview->look(), newTheme().chat);
    EXPECT_TRUE(
        statusShows("Can't use the theme big: big.nth is too large to be a theme (100021 bytes)."));

    const Tpickeritem& bin = join("#bin");
    EXPECT_EQ(bin.chatview->look(), newTheme().chat);
    EXPECT_TRUE(statusShows(
        "Can't use the theme bin: bin.nth is not a theme file (it holds binary data)."));
    // Each message in errors ends with a \x01 byte, as the font test shows with two messages in a
    // row.
    EXPECT_EQ(bin.theme.errors,
              "THEME ERROR - bin.nth is not a theme file (it holds binary data).  Using the "
              "built-in look instead.\x01");
}

TEST_F(Themes, NewTheme1IsNeverReadFromDisk) {
    std::filesystem::create_directories(folder() / "themes");
    // Even with a NewTheme1.nth on disk, loading that name returns the built-in theme, so this
    // file's backcolor=255 is never seen.
    writeTheme("NewTheme1.nth", "[TEXT]\nbackcolor=255\n");
    EXPECT_EQ(client->themes().load("NewTheme1").theme, newTheme());
}

TEST_F(Themes, ThePosterIsFoundOrReported) {
    Settings::Misc& misc = client->settings().misc;
    // No posters folder exists yet, so this applyPoster fails, reports on the status line and
    // leaves no poster.
    misc.lastPoster = "Sunset.bmp";
    client->themes().applyPoster();
    EXPECT_EQ(status(), "Can't find tile proper tile Sunset.bmp");
    EXPECT_FALSE(client->themes().poster());

    std::filesystem::create_directories(folder() / "posters");
    // The lookup ignores case: the stored Sunset.bmp finds sunset.BMP, and the returned path keeps
    // the file's own spelling.
    std::ofstream(folder() / "posters" / "sunset.BMP") << "BM";
    int changes = 0;
    auto watch = client->themes().posterChanged.connect([&] { ++changes; });
    client->themes().applyPoster();
    EXPECT_EQ(client->themes().poster(), folder() / "posters" / "sunset.BMP");

    // With noPoster set, the poster is cleared without a status message; changes counts the find
    // and this clear, because the failed first call ran before the watch was connected.
    misc.noPoster = true;  // "Don't use a Poster"
    client->statusLine().clear();
    client->themes().applyPoster();
    EXPECT_FALSE(client->themes().poster());
    EXPECT_EQ(status(), "");
    EXPECT_EQ(changes, 2);
}

// A font the platform lacks is named; the theme keeps the face it asked for.
class FontlessMeasurer : public FixedWidthMeasurer {
  public:
    std::string obtainedFace(std::string_view face) override {
        // Acts as a platform with no Fancy Script in any letter case: it answers DejaVu Sans for
        // that face and the asked face for any other.
        return toLowerAscii(face) == "fancy script" ? "DejaVu Sans" : std::string(face);
    }
};

TEST(ThemeFonts, AMissingFaceIsReportedPerStyle) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "themes");
    std::ofstream(folder / "themes" / "f.nth") << "[TEXT]\nyoufont=Fancy Script\n"
                                                  "serverfont=fancy script\notherfont=Serif\n";
    FontlessMeasurer measurer;
    FakePlatform fakes;
    Settings settings;
    StatusLine status;
    // Built directly rather than through a scenario client, so the themes see only this measurer,
    // these settings and this folder.
    ConversationRegistry registry({measurer, fakes.time, status, settings, folder.path()});
    nalvo::Themes themes({measurer, status, settings, registry, folder.path()});
    const LoadedTheme loaded = themes.load("F");
    EXPECT_EQ(
        loaded.errors,
        "THEME ERROR - Can't use Fancy Script for YOUFONT.  Using DejaVu Sans instead.\x01"
        "THEME ERROR - Can't use fancy script for SERVERFONT.  Using DejaVu Sans instead.\x01");
    // Style 2 is the one YOUFONT sets, and it keeps Fancy Script though the platform gives DejaVu
    // Sans; Serif for OTHERFONT draws no error.
    EXPECT_EQ(loaded.theme.chat.styles[2].fontName, "Fancy Script");
    // load("F") finds f.nth and names the theme after the file.
    EXPECT_EQ(loaded.theme.name, "f");
}

}  // namespace
}  // namespace nalvo::test
