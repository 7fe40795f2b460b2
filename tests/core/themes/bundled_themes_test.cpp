// The themes a new program folder starts with, and which of them a first run picks.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/themes/theme_file.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo {
namespace {

namespace fs = std::filesystem;

// NALVO_DATA_DIR is the folder of files shipped with the program; its themes subfolder holds the
// four bundled .nth files.
const fs::path kBundled = fs::path(NALVO_DATA_DIR) / "themes";

// Each 0..255 channel is scaled to 0..1 and linearised, the low end along a straight line and the
// rest along a 2.4 power curve, then the three are weighted toward green; white gives 1 and black
// 0.
double luminance(Colour colour) {
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The lighter luminance plus 0.05, divided by the darker plus 0.05, runs from 1 for equal colours
// to 21 for white on black, (1 + 0.05) / (0 + 0.05).
double contrast(Colour a, Colour b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(BundledThemes, EveryTextColourIsReadableOnItsBackground) {
    for (const char* name : {"Light", "Dark", "High Contrast", "Classic"}) {
        const ThemeFileRead read = readThemeFile(kBundled / (std::string(name) + ".nth"), name);
        // The read itself must succeed first, or the checks below would run on a fallback theme
        // rather than on the file that ships.
        ASSERT_TRUE(read.found && read.refusal.empty()) << name;
        const Theme& t = read.theme;
        const ChatLook& chat = t.chat;
        const NickListLook& list = t.nickList;
        // Each text colour is paired with the background it is drawn on; styles[3] is the notices'
        // style.
        const std::pair<Colour, Colour> pairs[] = {{chat.styles[0].color, chat.backColor},
                                                   {chat.styles[1].color, chat.backColor},
                                                   {chat.styles[2].color, chat.backColor},
                                                   {chat.styles[3].color, chat.backColor},
                                                   {chat.linkColor, chat.backColor},
                                                   {chat.selectFontColor, chat.selectBackColor},
                                                   {t.entry.textColor, t.entry.backColor},
                                                   {list.opTextColor, list.opBackColor},
                                                   {list.voiceTextColor, list.voiceBackColor},
                                                   {list.slimeTextColor, list.slimeBackColor},
                                                   {list.meTextColor, list.slimeBackColor},
                                                   {list.selectTextColor, list.selectBackColor}};
        // 4.5 is the lowest contrast accepted for any pair; the message names the theme and both
        // raw colour values.
        for (const auto& [text, back] : pairs)
            EXPECT_GE(contrast(text, back), 4.5)
                << name << ": " << text.value << " on " << back.value;
        EXPECT_FALSE(chat.tileOn) << name;
        // Notices have a look of their own, not that of the server's messages.
        EXPECT_NE(chat.styles[3].color, chat.styles[0].color) << name;
    }
    // Classic is the look conversations had before themes: white on black, navy selection.
    const Theme classic = readThemeFile(kBundled / "Classic.nth", "Classic").theme;
    // Apart from its black background, Classic must equal what the program draws without a theme:
    // the default-constructed ChatLook and NickListLook.
    EXPECT_EQ(classic.chat.backColor, Colour::rgb(0, 0, 0));
    EXPECT_EQ(classic.chat.styles[1], ChatLook{}.styles[1]);
    EXPECT_EQ(classic.chat.selectBackColor, ChatLook{}.selectBackColor);
    EXPECT_EQ(classic.nickList, NickListLook{});
}

// Other users' nicks are drawn in the theme's nick colours, in the chat and in the nick list:
// each must read as well as the text does, and there are enough to tell nicks apart.
TEST(BundledThemes, EveryNickColourIsReadableOnItsBackgrounds) {
    for (const char* name : {"Light", "Dark", "High Contrast", "Classic"}) {
        const Theme t = readThemeFile(kBundled / (std::string(name) + ".nth"), name).theme;
        std::vector<int> numbers;
        // nickColors is a comma-separated list of palette numbers, parsed with std::stoi, which
        // throws on an item that is not a number.
        std::stringstream list(t.chat.nickColors);
        for (std::string item; std::getline(list, item, ',');)
            numbers.push_back(std::stoi(item));
        EXPECT_GE(numbers.size(), 5u) << name;
        for (const int number : numbers) {
            // ASSERT ends the test at the first number outside the palette, before mircColour is
            // called with it.
            ASSERT_TRUE(number >= 0 && number < kMircColourCount) << name << ": " << number;
            // A nick colour is drawn on the chat background and on every nick-list background, so
            // it is checked against all five.
            for (const Colour back :
                 {t.chat.backColor, t.nickList.backColor, t.nickList.opBackColor,
                  t.nickList.voiceBackColor, t.nickList.slimeBackColor})
                EXPECT_GE(contrast(mircColour(number), back), 4.5)
                    << name << ": nick colour " << number << " on " << back.value;
        }
    }
}

class FirstRun : public ::testing::Test {
  protected:
    // Prepares the folder from the shipped data and starts a client on a dark or light desktop. It
    // then opens #c and records the theme that channel got, and returns the theme assignments that
    // start-up left in the settings.
    std::vector<std::string> startIn(bool darkDesktop) {
        EXPECT_TRUE(prepareProgramFolder(m_folder.path(), NALVO_DATA_DIR).ok());
        NalvoClient client(fakes.platform, m_folder.path());
        client.setDarkDesktop(darkDesktop);
        client.startUp();
        Tpickeritem& channel = client.conversations().openchannel("#c");
        m_theme = channel.theme.name;
        return client.settings().display.themeAssignments;
    }

    test::TempFolder m_folder;
    test::FakePlatform fakes;
    std::string m_theme;
};

TEST_F(FirstRun, ANewFolderGetsTheBundledThemesAndTheLightDefault) {
    // A first run assigns one theme by its lowercase name, followed by three !unused! entries, and
    // copies all four bundled files into the folder.
    EXPECT_EQ(startIn(false), std::vector<std::string>{"light,CH!unused!,PC!unused!,DC!unused!"});
    EXPECT_EQ(m_theme, "Light");
    for (const char* file : {"Light.nth", "Dark.nth", "High Contrast.nth", "Classic.nth"})
        EXPECT_TRUE(fs::exists(m_folder / "themes" / file)) << file;
}

TEST_F(FirstRun, ADarkDesktopStartsInTheDarkTheme) {
    EXPECT_EQ(startIn(true), std::vector<std::string>{"dark,CH!unused!,PC!unused!,DC!unused!"});
    EXPECT_EQ(m_theme, "Dark");
}

TEST_F(FirstRun, AnExistingFolderKeepsItsThemesAndLook) {
    fs::create_directories(m_folder / "themes");
    // An existing nalvo.ini makes this a folder already in use, so start-up assigns no theme and
    // leaves the folder's own Light.nth alone; the channel then shows the name newTheme gives.
    std::ofstream(m_folder / "nalvo.ini") << "[USER]\nnicks=alpha\n";
    std::ofstream(m_folder / "themes" / "Light.nth") << "[TEXT]\nbackcolor=255\n";
    EXPECT_EQ(startIn(false), std::vector<std::string>{});
    EXPECT_EQ(m_theme, "NewTheme1");
    std::ifstream kept(m_folder / "themes" / "Light.nth");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "[TEXT]\nbackcolor=255\n");
}

}  // namespace
}  // namespace nalvo
