// The menu bar and the quick switcher as a user drives them: keys and menu entries, and what
// the window shows afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/chat/conversation_keys.h"
#include "core/settings/server_tree.h"
#include "gui/chat_view.h"
#include "gui/connect_page.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/quick_switcher.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "gui/shots.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

class MainMenusTest : public ::testing::Test {
  protected:
    MainMenusTest() {
        home = &conversations().openchannel("#home");
        dev = &conversations().openchannel("#nalvo-dev");
        bob = &conversations().openprivate("bob", "");
        for (const char* nick : {"dave", "erin", "frank"})
            home->nicklist->add('c', nick);
        live.window->resize(MainWindow::kDefaultSize);
        live.window->show();
        live.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(live.window.get()));
    }
    ConversationRegistry& conversations() { return live.client.conversations(); }
    const Tpickeritem* shown() { return displayedConversation(conversations()); }
    ConversationPane* paneOf(const Tpickeritem& record) {
        return live.window->findChild<MainArea*>()->paneOf(record.id());
    }
    QMenu* menu(const char* name) { return namedChild<QMenu>(*live.window, name); }
    QAction* action(const char* name) { return namedChild<QAction>(*live.window, name); }
    std::string entries(QMenu* menu) {
        QStringList texts;
        for (QAction* entry : menu->actions())
            texts.append(entry->isSeparator()
                             ? QString("--")
                             : entry->text() + (entry->shortcut().isEmpty()
                                                    ? QString()
                                                    : " " + entry->shortcut().toString()));
        return texts.join(" | ").toStdString();
    }
    void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : live.window.get();
        QTest::keyClick(target, key, modifiers);
    }

    LiveWindow live;
    Tpickeritem* home = nullptr;
    Tpickeritem* dev = nullptr;
    Tpickeritem* bob = nullptr;
};

TEST_F(MainMenusTest, MenusHoldTheEverydayActionsWithTheirKeys) {
    QStringList titles;
    for (QAction* top : live.window->menuBar()->actions())
        titles.append(top->text());
    EXPECT_EQ(titles.join(" ").toStdString(), "&Server &View &Conversation &Help");
    EXPECT_EQ(entries(menu("serverMenu")),
              "&Connect | &Disconnect | Close &Network... | -- | Server &List Ctrl+Shift+S | "
              "&Raw Console Ctrl+Shift+R | -- | &Quit Ctrl+Q");
    EXPECT_EQ(entries(menu("viewMenu")),
              "&Find... Ctrl+F | &Time Stamps | &Nick List F7 | -- | T&hemes...");
    EXPECT_EQ(entries(menu("conversationMenu")),
              "&Next Ctrl+PgDown | &Previous Ctrl+PgUp | &Leave Ctrl+W | &Clear Ctrl+L | -- | "
              "Conversation &Menu Shift+F10 | &Go To... Ctrl+K");
    // Not connected: connecting is offered, disconnecting and closing the only network not.
    EXPECT_TRUE(action("connectAction")->isEnabled());
    EXPECT_FALSE(action("disconnectAction")->isEnabled());
    EXPECT_FALSE(action("closeNetworkAction")->isEnabled());

    conversations().show(*home);
    for (const char* line : {"<dave> the menus have their keys now, and Ctrl+K goes anywhere",
                             "<erin> the View menu hides the nick list too",
                             "<frank> and the Server menu opens the raw console",
                             "<dave> the keys are written beside every entry of the menus"})
        conversations().addline(*home, line, TextStyle::Other);
    paneOf(*home)->chatView()->flush();
    live.window->menuBar()->setActiveAction(menu("conversationMenu")->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu("conversationMenu")));
    saveShot(*live.window, "menu_bar_conversation.png");
    menu("conversationMenu")->hide();
}

// Each entry does what its key or button does, where the user looks.
TEST_F(MainMenusTest, EntriesActOnTheWindow) {
    conversations().show(*home);
    ConversationPane* pane = paneOf(*home);
    ASSERT_TRUE(pane->rightColumn()->isVisible());
    action("nickListAction")->trigger();
    EXPECT_FALSE(pane->rightColumn()->isVisible());
    // A channel opened meanwhile follows the switch.
    Tpickeritem& later = conversations().openchannel("#later");
    conversations().show(later);
    EXPECT_FALSE(paneOf(later)->rightColumn()->isVisible());
    pressInFocus(Qt::Key_F7);
    EXPECT_TRUE(paneOf(later)->rightColumn()->isVisible());
    EXPECT_TRUE(live.client.settings().desktop.nickListShown);

    // Time stamps: the line after the switch has one, the Desktop page shows the switch on.
    ASSERT_FALSE(live.client.settings().desktop.timestamps);
    action("timestampsAction")->trigger();
    EXPECT_TRUE(namedChild<QCheckBox>(*live.window, "timestamps")->isChecked());
    conversations().addline(later, "<dave> stamped", TextStyle::Other);
    EXPECT_EQ(later.chatview->wordText(later.chatview->words().front()).front(), '[');

    // The Desktop page's switch and the menu's are one.
    namedChild<QCheckBox>(*live.window, "timestamps")->click();
    EXPECT_FALSE(live.client.settings().desktop.timestamps);
    EXPECT_FALSE(action("timestampsAction")->isChecked());

    action("clearAction")->trigger();
    EXPECT_TRUE(later.chatview->words().empty());

    // The raw console and the themes live on settings pages: the menu goes there.
    action("rawConsoleAction")->trigger();
    auto* pages = live.window->findChild<SettingsPages*>();
    EXPECT_TRUE(pages->isVisible());
    EXPECT_EQ(pages->pageTitle(pages->currentIndex()).toStdString(), "Connect");
    // not connected: the lines to read, the line for commands is off
    EXPECT_EQ(QApplication::focusWidget(), namedChild<QWidget>(*live.window, "rawView"));
    action("themesAction")->trigger();
    EXPECT_EQ(pages->pageTitle(pages->currentIndex()).toStdString(), "Themes");

    // The conversation menu of the conversation shown opens from the keyboard.
    conversations().show(*bob);
    QTimer::singleShot(0, [] {
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            EXPECT_TRUE(open->isVisible());
            open->close();
        } else {
            ADD_FAILURE() << "no conversation menu";
        }
    });
    pressInFocus(Qt::Key_F10, Qt::ShiftModifier);
}

// Ctrl+K from the entry box: a few letters and Enter go to a conversation, an action or a
// network; Escape leaves everything as it was.
TEST_F(MainMenusTest, QuickSwitcherGoesWhereTheLettersSay) {
    conversations().show(*dev);
    ASSERT_EQ(QApplication::focusWidget(), paneOf(*dev)->entry());
    auto* switcher = live.window->findChild<QuickSwitcher*>();
    auto* line = namedChild<QLineEdit>(*switcher, "switcherText");
    auto* list = namedChild<QTreeWidget>(*switcher, "switcherList");
    const auto rows = [list] {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown.append(list->topLevelItem(i)->text(0) + " (" + list->topLevelItem(i)->text(1) +
                         ")");
        return shown;
    };
    pressInFocus(Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(switcher->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(paneOf(*dev)->entry()->text(), "");  // no colour code went in
    QTest::keyClicks(line, "home");
    ASSERT_FALSE(rows().isEmpty());
    EXPECT_EQ(rows().front().toStdString(), "#home (channel)");
    saveShot(*live.window, "quick_switcher.png");
    pressInFocus(Qt::Key_Return);
    EXPECT_FALSE(switcher->isVisible());
    EXPECT_EQ(shown(), home);
    EXPECT_EQ(QApplication::focusWidget(), paneOf(*home)->entry());

    // An action of the menus by a word of its name.
    pressInFocus(Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(line, "stamps");
    EXPECT_EQ(rows().front().toStdString(), "Time Stamps (View)");
    pressInFocus(Qt::Key_Return);
    EXPECT_TRUE(live.client.settings().desktop.timestamps);

    // Escape closes and goes nowhere; arrow keys choose another row.
    pressInFocus(Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(line, "bo");
    pressInFocus(Qt::Key_Escape);
    EXPECT_FALSE(switcher->isVisible());
    EXPECT_EQ(shown(), home);

    // A network of the server list: chosen in the list and connected to.
    ServerTree& tree = live.client.serverTree();
    ServerNode& server = tree.addServer(tree.root());
    ServerRecord record;
    record.name = "Home Box";
    record.address = "127.0.0.1";
    record.ports = "1";
    tree.setRecord(server, record);
    pressInFocus(Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(line, "home");
    EXPECT_EQ(rows().mid(0, 2).join(", ").toStdString(),
              "#home (channel), " + tree.description(server) + " (network)");
    pressInFocus(Qt::Key_Down);
    pressInFocus(Qt::Key_Return);
    EXPECT_EQ(live.window->findChild<ConnectPage*>()->serverList()->treeView()->selectedNode(),
              &server);
    EXPECT_FALSE(live.client.connection().canConnect());
}

}  // namespace
}  // namespace nalvo::test
