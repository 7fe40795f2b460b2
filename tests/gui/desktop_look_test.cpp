#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <iterator>

#include "core/settings/desktop_settings.h"
#include "core/settings/settings_store.h"
#include "gui/app_icon.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/desktop_page.h"
#include "gui/find_bar.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/settings_pages.h"
#include "gui/shots.h"
#include "gui/tnicklistbox.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// A channel as a user sees it after a break: time stamps, coloured nicks, a mention in the
// highlight colour, the marker line and the find bar. Written to the shots folder at the
// screen's scale (run the test with QT_SCALE_FACTOR=2 for the HiDPI picture).
TEST(DesktopLook, ChannelWithHighlightsMarkerAndFindBar) {
    LiveWindow live;
    live.client.settings().desktop.timestamps = true;
    ConversationRegistry& conversations = live.client.conversations();
    const std::string me = live.client.connection().currentNickname();
    Tpickeritem& channel = conversations.openchannel("#nalvo");
    Tpickeritem& other = conversations.openchannel("#other");
    for (const char* nick : {"quill", "sable", "rook"})
        channel.nicklist->add('c', nick);
    channel.nicklist->add('a', "warden");
    live.window->resize(900, 560);
    live.window->show();
    live.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(live.window.get()));

    conversations.show(channel);
    conversations.addline(channel, "<quill> morning all", TextStyle::Other);
    conversations.addline(channel, "<sable> the release is out", TextStyle::Other);
    conversations.addline(channel, "<" + me + "> great news", TextStyle::You);
    conversations.show(other);
    conversations.addline(channel, "<warden> " + me + ": can you look at the build?",
                          TextStyle::Other);
    conversations.addline(channel, "*rook waves", TextStyle::Other);
    conversations.addline(channel, "<quill> the build is green again", TextStyle::Other);
    QApplication::processEvents();
    const QString suffix = QString("_scale%1.png").arg(live.window->devicePixelRatio());
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(live.window->grab().save(QString(NALVO_SHOT_DIR) + "/desktop_unread" + suffix));

    conversations.show(channel);
    ChatView* view = live.window->findChild<MainArea*>()->paneOf(channel.id())->chatView();
    view->flush();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(namedChild<QLineEdit>(*view->findChild<FindBar*>(), "findText"), "build");
    QApplication::processEvents();
    const QPixmap shot = live.window->grab();
    EXPECT_TRUE(shot.save(QString(NALVO_SHOT_DIR) + "/desktop_channel" + suffix));
    // Drawn at the screen's scale, not scaled up afterwards.
    EXPECT_EQ(shot.width(), qRound(live.window->width() * live.window->devicePixelRatio()));
}

// The icon is drawn for each size, so a HiDPI screen gets a sharp picture, not a scaled one.
TEST(DesktopLook, IconIsSharpAtTwiceTheScale) {
    const QPixmap doubled = appIcon().pixmap(QSize(32, 32), 2.0);
    ASSERT_EQ(doubled.size(), QSize(64, 64));
    QImage native(64, 64, QImage::Format_ARGB32_Premultiplied);
    native.fill(Qt::transparent);
    QPainter painter(&native);
    paintAppIcon(painter, 64);
    painter.end();
    EXPECT_EQ(doubled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), native);
}

// Each comfort has its switch on the "Desktop" tab, on by default except hiding to the tray.
TEST(DesktopLook, SettingsTabWritesTheSwitches) {
    DesktopSettings settings;
    DesktopPage page(settings);
    EXPECT_TRUE(namedChild<QCheckBox>(page, "highlights")->isChecked());
    EXPECT_TRUE(namedChild<QCheckBox>(page, "timestamps")->isChecked());
    EXPECT_FALSE(namedChild<QCheckBox>(page, "closeToTray")->isChecked());
    namedChild<QCheckBox>(page, "nickColours")->click();
    namedChild<QCheckBox>(page, "closeToTray")->click();
    QTest::keyClicks(namedChild<QLineEdit>(page, "highlightWords"), "deploy build");
    QTest::keyClicks(namedChild<QLineEdit>(page, "mutedConversations"), "#noisy");
    namedChild<QComboBox>(page, "timestampFormat")->setCurrentText("[HH:MM:SS]");
    EXPECT_FALSE(settings.nickColours);
    EXPECT_TRUE(settings.closeToTray);
    EXPECT_EQ(settings.highlightWords, "deploy build");
    EXPECT_EQ(settings.mutedConversations, "#noisy");
    EXPECT_EQ(settings.timestampFormat, "[HH:MM:SS]");
}

// The habits of HexChat users, switched on from the Desktop page of the window: nicks
// right-aligned in a column with the text lined up beside them, a monospace face, seconds in
// the time stamps. The switches are kept in the settings file.
TEST(DesktopLook, NickColumnMonospaceAndSecondsFromTheDesktopPage) {
    LiveWindow live;
    live.client.settings().desktop.timestamps = true;
    ConversationRegistry& conversations = live.client.conversations();
    Tpickeritem& channel = conversations.openchannel("#hexchat");
    for (const char* nick : {"al", "bartholomew", "cy"})
        channel.nicklist->add('c', nick);
    live.window->resize(MainWindow::kDefaultSize);
    live.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(live.window.get()));
    conversations.show(channel);
    conversations.addline(channel, "*** cy (cy@host) has Joined the Channel.", TextStyle::Server);
    conversations.addline(channel, "<al> morning", TextStyle::Other);
    conversations.addline(channel, "<bartholomew> the release notes are up, have a look",
                          TextStyle::Other);
    conversations.addline(channel, "* cy waves", TextStyle::Other);
    conversations.addline(channel, "-al- a notice", TextStyle::Notice);
    ChatView* view = live.window->findChild<MainArea*>()->paneOf(channel.id())->chatView();
    view->flush();
    saveShot(*live.window, "nick_column_off.png");
    const Tchattext& chat = *channel.chatview;
    ASSERT_FALSE(chat.options().nickColumn);

    auto* pages = live.window->findChild<SettingsPages*>();
    for (const char* name : {"nickColumn", "monospaceFont", "timestampSeconds"}) {
        auto* box = namedChild<QCheckBox>(*pages, name);
        EXPECT_FALSE(box->isChecked()) << name;
        box->click();
    }
    EXPECT_TRUE(chat.options().nickColumn);
    EXPECT_TRUE(chat.options().monospace);
    EXPECT_EQ(chat.wordFont(chat.words().front()).family, ChatFonts::kMonospaceFace);
    conversations.addline(channel, "<al> with seconds", TextStyle::Other);
    const std::string stamp(chat.wordText(chat.word(chat.firstWordOf(chat.lineCount() - 1))));
    EXPECT_EQ(stamp.size(), std::string("[12:34:56]").size()) << stamp;

    // Every line's text starts at one column, every mark ends there.
    view->flush();
    const int column = chat.textColumn();
    for (std::size_t line = 0; line < chat.lineCount(); ++line) {
        std::vector<tword> words;
        for (std::size_t i = chat.firstWordOf(line); i < chat.endWordOf(line); ++i)
            words.push_back(chat.word(i));
        const auto said =
            std::find_if(words.begin(), words.end(), [&](const tword& w) { return w.x >= column; });
        ASSERT_NE(said, words.end());
        EXPECT_EQ(said->x, column) << chat.wordText(*said);
        EXPECT_EQ(std::prev(said)->x + std::prev(said)->width, column);
    }
    saveShot(*live.window, "nick_column_on.png");

    live.client.shutDown();
    Settings saved = live.client.settings();
    saved.desktop = DesktopSettings{};
    ASSERT_TRUE(loadSettingsFile(live.client.settingsPath(), live.folder, saved).ok());
    EXPECT_TRUE(saved.desktop.nickColumn);
    EXPECT_TRUE(saved.desktop.monospaceFont);
    EXPECT_TRUE(saved.desktop.timestampSeconds);
}

}  // namespace
}  // namespace nalvo::test
