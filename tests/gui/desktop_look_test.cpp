#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "core/settings/desktop_settings.h"
#include "gui/app_icon.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/desktop_page.h"
#include "gui/find_bar.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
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

}  // namespace
}  // namespace nalvo::test
