// Themes in the window: panes take a new theme when their assignment changes, the editor's
// preview follows each edit, a saved theme reads back the same, and each bundled theme is
// photographed on a busy channel.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include "core/chat/mirc_codes.h"
#include "core/themes/theme_file.h"
#include "gui/chat_view.h"
#include "gui/colour_palette.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/settings_pages.h"
#include "gui/theme_editor_page.h"
#include "gui/theme_preview.h"
#include "gui/tnicklistbox.h"
#include "gui/ttextentry.h"
#include "qt/qt_colour.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Answers the page's file dialogs in place of the user.
class ScriptedChooser : public FileChooser {
  public:
    std::optional<QString> openFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return answer;
    }
    std::optional<QString> saveFile(QWidget*, const QString&, const QString&,
                                    const QString&) override {
        return answer;
    }
    std::optional<QString> answer;
};

Theme bundled(const std::filesystem::path& folder, const std::string& name) {
    return readThemeFile(folder / "themes" / (name + ".nth"), name).theme;
}

QColor drawn(Colour colour) {
    return toQColor(colour, QPalette());
}

class ThemesWindow : public ::testing::Test {
  protected:
    ThemesWindow() { live.window->resize(1000, 640); }

    ConversationPane& paneOf(const Tpickeritem& record) {
        ConversationPane* pane = live.window->findChild<MainArea*>()->paneOf(record.id());
        EXPECT_NE(pane, nullptr);
        return *pane;
    }
    // The chat view's background where no text is drawn (its bottom-left corner).
    QColor chatBackground(ConversationPane& pane) {
        pane.chatView()->flush();
        const QImage shot = pane.chatView()->grab().toImage();
        return shot.pixelColor(1, shot.height() - 2);
    }

    LiveWindow live;
};

TEST_F(ThemesWindow, AnAssignedThemeRestylesTheOpenPane) {
    Tpickeritem& channel = live.client.conversations().openchannel("#nalvo");
    channel.nicklist->addMany({{'a', "amy"}, {'c', "zed"}});
    live.client.conversations().show(channel);
    ConversationPane& pane = paneOf(channel);
    channel.nicklist->setSelected(0, true);
    const Theme light = bundled(live.folder, "Light");
    const Theme dark = bundled(live.folder, "Dark");
    EXPECT_EQ(chatBackground(pane), drawn(light.chat.backColor));  // a first run: light

    live.client.themes().uses().addUse("Dark", ThemeUseKind::Channel, "#nalvo");
    live.client.themes().usesChanged();
    EXPECT_EQ(chatBackground(pane), drawn(dark.chat.backColor));
    EXPECT_EQ(pane.nickList()->palette().color(QPalette::Base), drawn(dark.nickList.backColor));
    EXPECT_EQ(pane.entry()->palette().color(QPalette::Base), drawn(dark.entry.backColor));
    EXPECT_EQ(pane.entry()->palette().color(QPalette::Text), drawn(dark.entry.textColor));
    // The selected nick keeps its selection and wears the new selection colour.
    const QImage list = pane.nickList()->viewport()->grab().toImage();
    EXPECT_EQ(list.pixelColor(list.width() - 3, 1), drawn(dark.nickList.selectBackColor));
    EXPECT_EQ(list.pixelColor(list.width() - 3, pane.nickList()->itemHeight() + 1),
              drawn(dark.nickList.slimeBackColor));
}

class ThemeEditorWindow : public ThemesWindow {
  protected:
    ThemeEditorWindow()
        : page({live.client.themeEditor(), live.client.themes(), live.platform.measurer(),
                live.platform.platform().timers, chooser, [] { return std::string("alpha"); }}) {
        page.resize(900, 560);
        page.show();
    }
    QColor previewBackground() {
        ChatView* view = page.preview()->chatView();
        view->flush();
        const QImage shot = view->grab().toImage();
        return shot.pixelColor(1, shot.height() - 2);
    }
    ScriptedChooser chooser;
    ThemeEditorPage page;
};

TEST_F(ThemeEditorWindow, ColourEditsReachThePreviewAtOnce) {
    live.client.themeEditor().createNew();
    EXPECT_EQ(namedChild<QLabel>(page, "themecaption")->text(), "Theme: NewTheme1");
    EXPECT_EQ(previewBackground(), QColor(Qt::black));

    page.chooseProperty("BackColor");
    auto* palette = namedChild<ColourPalette>(page, "colourpalette");
    const QPoint at(palette->width() / 3, palette->height() / 4);
    QTest::mouseClick(palette, Qt::LeftButton, {}, at);
    EXPECT_EQ(previewBackground(), palette->colourAt(at));
    EXPECT_EQ(namedChild<QLabel>(page, "swatch")->palette().color(QPalette::Window),
              palette->colourAt(at));

    // A right click samples the preview: here the colour of the sample text goes to the list.
    page.chooseProperty("List BackColor");
    ChatView* preview = page.preview()->chatView();
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(1, preview->height() - 2));
    const QImage list = page.preview()->nickList()->viewport()->grab().toImage();
    EXPECT_EQ(list.pixelColor(list.width() - 3, list.height() - 3), palette->colourAt(at));

    page.chooseProperty("Text Entry BackColor");
    const QPoint dark(palette->width() / 2, palette->height() - 2);
    QTest::mouseClick(palette, Qt::LeftButton, {}, dark);
    EXPECT_EQ(page.preview()->entry()->palette().color(QPalette::Base), palette->colourAt(dark));
}

TEST_F(ThemeEditorWindow, ASavedThemeReloadsEqual) {
    live.client.themeEditor().open("Dark");
    page.chooseProperty("Author");
    auto* author = namedChild<QLineEdit>(page, "textedit");
    author->setText("  Quill ");
    page.chooseProperty("You Bold");  // moving on stores the text
    namedChild<QPushButton>(page, "yes")->click();
    page.chooseProperty("Other Font Size");
    namedChild<QSlider>(page, "sizeslider")->setValue(15);

    const QString elsewhere = QString::fromStdString((live.home / "elsewhere").string());
    QDir().mkpath(elsewhere);
    chooser.answer = elsewhere + "/Quills.nth";
    page.findChild<QAction*>("savetheme")->trigger();
    EXPECT_EQ(namedChild<QLabel>(page, "themecaption")->text(), "Theme: Quills");
    EXPECT_FALSE(QFile::exists(elsewhere + "/Quills.nth"));

    const Theme edited = live.client.themeEditor().theme();
    EXPECT_EQ(edited.author, "Quill");
    EXPECT_TRUE(edited.chat.styles[2].bold);
    EXPECT_EQ(edited.chat.styles[1].size, 15);
    live.client.themeEditor().open("Light");
    chooser.answer = QString::fromStdString((live.folder / "themes" / "Quills.nth").string());
    page.findChild<QAction*>("opentheme")->trigger();
    EXPECT_EQ(live.client.themeEditor().theme(), edited);
    EXPECT_EQ(live.client.settings().display.lastTheme, "Quills");
}

// The same busy channel in each bundled theme, and the editor, saved for a person to look at.
TEST_F(ThemesWindow, BusyChannelInEachBundledThemeAndTheEditorArePhotographed) {
    const std::string b(1, mirc::kBold), u(1, mirc::kUnderline), k(1, mirc::kColour),
        r(1, mirc::kReverse);
    Tpickeritem& channel = live.client.conversations().openchannel("#nalvo");
    channel.nicklist->addMany({{'a', "Regent"},
                               {'a', "Duchess"},
                               {'b', "Marrow"},
                               {'c', "Pell"},
                               {'c', "Jory"},
                               {'c', "Lumen"}});
    ConversationRegistry& conversations = live.client.conversations();
    using enum TextStyle;
    conversations.addline(channel, "*** Now talking in #nalvo", Server);
    conversations.addline(channel, "*** Topic is: Themes day " + b + "everyone" + b, Server);
    conversations.addline(channel,
                          "<Regent> morning all, the release notes are at "
                          "https://nalvo.example.org/notes",
                          Other);
    conversations.addline(channel, "<alpha> thanks, reading them now", You);
    conversations.addline(channel,
                          "<Duchess> " + b + "bold" + b + ", " + u + "underlined" + u + ", " + r +
                              "reversed" + r + " and " + k + "4red" + k + " " + k +
                              "9,2green on blue" + k + " text",
                          Other);
    conversations.addline(channel,
                          "<Marrow> This is a long line that has to wrap around at the right "
                          "margin of the chat view, so that its continuation shows the hanging "
                          "indent that wrapped lines get, and then it goes on a little more.",
                          Other);
    conversations.addline(channel, "*** Lumen has Joined the Channel", Server);
    conversations.addline(channel, "<Lumen> hi! join #help if you are stuck", Other);
    conversations.addline(channel, "<alpha> will do", You);
    conversations.show(channel);
    live.window->show();
    ConversationPane& pane = paneOf(channel);
    ChatView& view = *pane.chatView();
    view.flush();
    // A selection over the second and third lines.
    const Tchattext& model = view.model();
    auto wordBox = [&](std::string_view text) {
        for (std::size_t i = 0; i < model.words().size(); ++i)
            if (model.wordText(model.words()[i]) == text) {
                const tword& w = model.words()[i];
                return QRect(w.x, model.screenY(w), w.width, model.wordHeight(w));
            }
        return QRect();
    };
    const QString shots = QStringLiteral(NALVO_SHOT_DIR);
    QDir().mkpath(shots);
    for (const char* name : {"Light", "Dark", "High Contrast", "Classic"}) {
        live.client.themes().uses().addUse(name, ThemeUseKind::ChannelDefault, "");
        live.client.themes().usesChanged();
        // Nicks are coloured as their lines arrive: a few speak in each theme's own colours.
        for (const char* nick : {"Regent", "Duchess", "Marrow", "Lumen", "Jory", "Pell"})
            conversations.addline(channel, "<" + std::string(nick) + "> now in " + name, Other);
        view.flush();
        const QRect from = wordBox("morning ");
        const QRect to = wordBox("thanks, ");
        // The selection shows while the button is held.
        QTest::mousePress(&view, Qt::LeftButton, {}, from.topLeft() + QPoint(1, 2));
        QMouseEvent drag(QEvent::MouseMove, to.topRight() + QPoint(0, 2),
                         view.mapToGlobal(to.topRight() + QPoint(0, 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &drag);
        QApplication::processEvents();
        view.flush();
        EXPECT_EQ(channel.theme.name, name);
        const QString file = shots + "/theme_" + QString(name).replace(' ', '_') + ".png";
        EXPECT_TRUE(live.window->grab().save(file)) << file.toStdString();
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to.topRight() + QPoint(0, 2));
    }

    live.client.themeEditor().open("Dark");
    conversations.show(conversations.at(0));
    auto* pages = live.window->findChild<SettingsPages*>();
    pages->setCurrentIndex(pages->count() - 1);
    auto* editor = live.window->findChild<ThemeEditorPage*>();
    editor->chooseProperty("You Font Color");
    QApplication::processEvents();
    editor->preview()->chatView()->flush();
    EXPECT_TRUE(live.window->grab().save(shots + "/theme_editor.png"));
}

}  // namespace
}  // namespace nalvo::test
