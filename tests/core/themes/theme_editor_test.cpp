/*
 * Tests the theme editor through its public calls, using a real themes folder in a temporary
 * directory and a fake platform whose prompts record every question and take answers from a queue.
 * The fixture wires settings, a status line, a conversation registry and the Themes service into
 * the editor. Saves and deletions therefore land in the fixture's themes folder and reach the
 * shared settings. Properties are looked up by the labels the selector shows.
 */
#include "core/themes/theme_editor.h"

#include <gtest/gtest.h>

#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/settings/settings.h"
#include "core/themes/theme_file.h"
#include "core/themes/themes.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo {
namespace {

namespace fs = std::filesystem;

class ThemeEditorTest : public ::testing::Test {
  protected:
    // The editor saves into and opens from this folder, which a fresh temporary folder lacks.
    ThemeEditorTest() { fs::create_directories(m_folder / "themes"); }

    const ThemeProperty& property(std::string_view label) {
        const ThemeProperty* found = findThemeProperty(label);
        EXPECT_NE(found, nullptr) << label;
        return *found;
    }
    fs::path themes() const { return m_folder / "themes"; }

    test::TempFolder m_folder;
    test::FakePlatform fakes;
    Settings settings;
    StatusLine status;
    // Members are built in declaration order, so settings and status exist before the registry and
    // the Themes object that take them, and those exist before the editor.
    ConversationRegistry registry{{fakes.measurer, fakes.time, status, settings, m_folder.path()}};
    Themes themesOf{{fakes.measurer, status, settings, registry, m_folder.path()}};
    ThemeEditor editor{themesOf, settings, fakes.prompts};
};

TEST_F(ThemeEditorTest, EditsReachTheThemeAndSaveIntoTheThemesFolder) {
    std::vector<ThemePreviewPart> redrawn;
    // edited reports which preview part each change needs redrawn; the connection lasts as long as
    // watch.
    auto watch = editor.edited.connect([&](ThemePreviewPart part) { redrawn.push_back(part); });
    editor.createNew();
    EXPECT_TRUE(fakes.prompts.shown.empty());  // nothing open yet: no question
    editor.setColour(property("You Font Color"), Colour::rgb(1, 2, 3));
    editor.setFlag(property("Server Bold"), true);
    editor.setText(property("Author"), "  Quill  ");
    editor.setSize(property("List Font Size"), 40);
    editor.setColour(property("Text Entry BackColor"), Colour::rgb(9, 9, 9));
    // The author is not drawn in any preview, so it reports None; a font size of 40 is over the
    // editor's limit and is stored as kMaxEditorFontSize.
    EXPECT_EQ(redrawn, (std::vector<ThemePreviewPart>{
                           ThemePreviewPart::Chat, ThemePreviewPart::Chat, ThemePreviewPart::None,
                           ThemePreviewPart::NickList, ThemePreviewPart::Entry}));

    // Only the file name counts: the theme is saved into the themes folder with a lowercase .nth
    // extension, and the name becomes both the caption and the last edited theme.
    ASSERT_TRUE(editor.saveAs("/somewhere/else/Mine.NTH").ok());
    EXPECT_EQ(editor.caption(), "Theme: Mine");
    EXPECT_EQ(settings.display.lastTheme, "Mine");
    EXPECT_FALSE(fs::exists("/somewhere/else/Mine.NTH"));
    const ThemeFileRead saved = readThemeFile(themes() / "Mine.nth", "Mine");
    EXPECT_EQ(saved.theme, editor.theme());
    EXPECT_EQ(saved.theme.author, "Quill");
    EXPECT_EQ(saved.theme.chat.styles[2].color, Colour::rgb(1, 2, 3));
    EXPECT_TRUE(saved.theme.chat.styles[0].bold);
    EXPECT_EQ(saved.theme.nickList.fontSize, kMaxEditorFontSize);

    // A comma in the name and the name newtheme1 are refused without writing a file, and the
    // caption keeps the last good save.
    EXPECT_FALSE(editor.saveAs("a,b.nth").ok());
    EXPECT_FALSE(fs::exists(themes() / "a,b.nth"));
    EXPECT_FALSE(editor.saveAs("newtheme1.nth").ok());  // would never be read
    EXPECT_FALSE(fs::exists(themes() / "newtheme1.nth"));
    EXPECT_EQ(editor.caption(), "Theme: Mine");
}

TEST_F(ThemeEditorTest, MarginsKeepRoomForText) {
    editor.createNew();  // left 0, right 995 per mille
    const ThemeProperty& left = property("Left Margin");
    const ThemeProperty& top = property("Top Margin");
    // A 400 by 200 preview: the right margin is at 398 pixels, the bottom at 199.
    EXPECT_TRUE(editor.setMargin(left, 770, 400, 200));  // 308: 90 left of the right margin
    // At 775 the left edge is at 310 pixels, only 88 short of the right margin, so the change is
    // refused and 770 stays. For the top margin, 695 gives 139 pixels, 60 above the bottom at 199,
    // and passes; 700 gives 140, 59 above, and fails.
    EXPECT_FALSE(editor.setMargin(left, 775, 400, 200));
    EXPECT_EQ(editor.theme().chat.textScaleX1, 770);
    EXPECT_TRUE(editor.setMargin(top, 695, 400, 200));
    EXPECT_FALSE(editor.setMargin(top, 700, 400, 200));
    EXPECT_EQ(editor.theme().chat.textScaleY1, 695);
}

TEST_F(ThemeEditorTest, DeletingAsksAndTakesThePictureWhenWanted) {
    test::writeBytes(themes() / "Sky.nth", "[IMAGES]\ntileon=true\ntilename=sky.bmp\n");
    test::writeBytes(themes() / "sky.bmp", "BM");
    // The name is matched without case, so sky opens Sky.nth.
    editor.open("sky");
    ASSERT_TRUE(editor.isOpen());
    EXPECT_EQ(editor.caption(), "Theme: Sky");
    EXPECT_TRUE(editor.theme().chat.tileOn);

    // Prompts take their answers from this queue in order; declining the first question keeps the
    // file.
    fakes.prompts.confirmAnswers = {false};
    editor.deleteTheme();
    EXPECT_TRUE(fs::exists(themes() / "Sky.nth"));

    // Two yeses: one to delete the theme, and one to delete sky.bmp, asked because the theme names
    // a picture. The three prompts shown are the declined one and these two.
    fakes.prompts.confirmAnswers = {true, true};
    std::string said;
    auto watch = editor.notice.connect([&](const std::string& text) { said = text; });
    editor.deleteTheme();
    EXPECT_FALSE(fs::exists(themes() / "Sky.nth"));
    EXPECT_FALSE(fs::exists(themes() / "sky.bmp"));
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(said, "Theme Deleted");
    ASSERT_EQ(fakes.prompts.shown.size(), 3u);
    EXPECT_EQ(fakes.prompts.shown[2].text,
              "You have just deleted the Sky.nth file for this theme.  Do you want to delete it's "
              "Background Picture (sky.bmp) too?");

    editor.createNew();
    // Declining Create a New Theme? with unsaved edits keeps the current theme and its edits.
    fakes.prompts.confirmAnswers = {false};
    editor.setColour(property("BackColor"), Colour::rgb(5, 5, 5));
    editor.createNew();
    EXPECT_EQ(fakes.prompts.shown.back().text, "Create a New Theme?");
    EXPECT_EQ(editor.theme().chat.backColor, Colour::rgb(5, 5, 5));
}

TEST_F(ThemeEditorTest, TheLastEditedThemeOpensWhenItsFileIsThere) {
    // A last theme whose file is missing leaves the editor closed; one whose file exists is
    // opened, its name matched without case.
    settings.display.lastTheme = "gone";
    editor.openLastEdited();
    EXPECT_FALSE(editor.isOpen());
    test::writeBytes(themes() / "Kept.nth", "[THEMEDATA]\nAuthor=Me\n");
    settings.display.lastTheme = "kept";
    editor.openLastEdited();
    EXPECT_TRUE(editor.isOpen());
    EXPECT_EQ(editor.theme().author, "Me");
}

TEST(ThemeProperties, TheSelectorListsEveryPropertyWithItsHelp) {
    int separators = 0;
    for (const ThemeProperty& property : themeProperties()) {
        if (property.kind == ThemePropertyKind::Separator) {
            ++separators;
            continue;
        }
        EXPECT_FALSE(themePropertyHelp(property).empty()) << property.label;
        if (property.kind == ThemePropertyKind::Colour) {
            EXPECT_TRUE(themePropertyHelp(property).ends_with("to sample a color."));
        }
    }
    // The selector list holds 53 entries, 4 of them separators with no help; the help of each
    // colour ends by telling how to sample a colour.
    EXPECT_EQ(themeProperties().size(), 53u);
    EXPECT_EQ(separators, 4);
    // Only some font properties mention substitution: You Font does and Text Entry Font does not.
    EXPECT_TRUE(
        themePropertyHelp(*findThemeProperty("You Font")).ends_with("it will substitute a font."));
    EXPECT_FALSE(themePropertyHelp(*findThemeProperty("Text Entry Font"))
                     .ends_with("it will substitute a font."));
}

}  // namespace
}  // namespace nalvo
