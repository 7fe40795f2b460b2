#include <gtest/gtest.h>

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "gui/live_window.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

QAction* actionNamed(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

// The tray menu offers Show/Hide, Away/Back and Quit; its tooltip counts unread mentions.
TEST(TrayIcon, MenuShowsAwayAndQuitsAndTheTooltipCounts) {
    LiveWindow live;
    live.window->show();
    auto* tray = live.window->findChild<QSystemTrayIcon*>("trayicon");
    ASSERT_NE(tray, nullptr);
    QMenu* menu = tray->contextMenu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    ASSERT_NE(actionNamed(*menu, "Hide"), nullptr);
    ASSERT_NE(actionNamed(*menu, "Away"), nullptr);

    actionNamed(*menu, "Hide")->trigger();
    EXPECT_FALSE(live.window->isVisible());
    emit menu->aboutToShow();
    actionNamed(*menu, "Show")->trigger();
    EXPECT_TRUE(live.window->isVisible());

    actionNamed(*menu, "Away")->trigger();
    EXPECT_TRUE(live.client.settings().messages.isAway);
    emit menu->aboutToShow();
    actionNamed(*menu, "Back")->trigger();
    EXPECT_FALSE(live.client.settings().messages.isAway);

    ConversationRegistry& conversations = live.client.conversations();
    live.client.attention().setWindowActive(false);
    Tpickeritem& chat = conversations.openprivate("bob", "");
    conversations.addline(chat, "<bob> psst", TextStyle::Other);
    conversations.addline(chat, "<bob> hello?", TextStyle::Other);
    EXPECT_EQ(tray->toolTip(), "NalvoIRC: 2 unread");

    actionNamed(*menu, "Quit")->trigger();
    EXPECT_TRUE(live.client.isShutDown());
}

// Where the desktop has no tray, closing the window ends the program even when it was asked
// to hide in the tray: a window must never vanish with nothing to bring it back.
TEST(TrayIcon, WithoutATrayClosingStillQuits) {
    LiveWindow live;
    live.client.settings().desktop.closeToTray = true;
    live.window->show();
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a tray";
    live.window->close();
    EXPECT_TRUE(live.client.isShutDown());
}

}  // namespace
}  // namespace nalvo::test
