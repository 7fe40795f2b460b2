// The window's controls with two networks open: the Server menu, the picker's control+click,
// the nick buttons, the send queue's hint and the server list's Connect each act on the
// network the user is looking at, and ask before a network ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/settings/server_tree.h"
#include "gui/connect_page.h"
#include "gui/conversation_pane.h"
#include "gui/double_click.h"
#include "gui/main_area.h"
#include "gui/named_child.h"
#include "gui/networks_window.h"
#include "gui/send_queue_hint.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "gui/shots.h"
#include "gui/tboxform.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

/// What a question box said, and its buttons in order.
struct Asked {
    QString text;
    QStringList buttons;
};

/// Plays the user at the next question box: notes what it says, presses the button of this
/// caption ("Yes", "No" or one of a choice), and saves a picture of the box when named.
void answerNextBox(Asked& asked, const QString& press, const QString& shot = {}) {
    QTimer::singleShot(0, [&asked, press, shot] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = {box->text(), {}};
        QAbstractButton* pressed = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            asked.buttons << button->text().remove(QLatin1Char('&'));
            if (asked.buttons.back() == press) pressed = button;
        }
        if (!shot.isEmpty()) {
            box->adjustSize();
            EXPECT_TRUE(box->grab().save(QStringLiteral(NALVO_SHOT_DIR "/") + shot));
        }
        if (pressed)
            pressed->click();
        else
            box->done(QDialog::Rejected);
        EXPECT_NE(pressed, nullptr) << press.toStdString();
    });
}

class NetworkActionsWindowTest : public NetworksWindowTest {
  protected:
    NetworkActionsWindowTest() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    ConversationRegistry& conversations() { return client->conversations(); }
    QAction* action(const char* name) { return namedChild<QAction>(*window, name); }
    ConversationPane* paneOf(const Tpickeritem& record) {
        return window->findChild<MainArea*>()->paneOf(record.id());
    }
    void click(const Tpickeritem& record, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(picker, Qt::LeftButton, modifiers, row(placeOf(record)).center());
    }
    Tpickeritem& firstChannel() { return *conversations().findchannel("#c"); }
    Network& otherNet() { return client->networkAt(1); }
    Tpickeritem& otherServer() { return *otherNet().conversations().serverMessages(); }
    Tpickeritem& otherChannel() { return *otherNet().conversations().findchannel("#C"); }
};

TEST_F(NetworkActionsWindowTest, TheServerMenuActsOnTheNetworkInView) {
    FakeStreamSocket* other = openOtherNet();
    const NetworkId id = otherNet().id();
    QAction* disconnect = action("disconnectAction");
    QAction* close = action("closeNetworkAction");
    // OtherNet's server messages came into view with it.
    EXPECT_TRUE(disconnect->isEnabled());
    EXPECT_TRUE(close->isEnabled());
    QMenu* menu = namedChild<QMenu>(*window, "serverMenu");
    window->menuBar()->setActiveAction(menu->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    saveShot(*window, "server_menu_two_networks.png");
    menu->hide();

    click(firstChannel());
    EXPECT_TRUE(disconnect->isEnabled());
    EXPECT_FALSE(close->isEnabled()) << "the first network stays for the whole run";

    click(otherChannel());
    home->takeWritten();
    fakes.sockets.takeWrittenBy(other);
    disconnect->trigger();
    EXPECT_TRUE(fakes.sockets.takeWrittenBy(other).starts_with("QUIT")) << "OtherNet quits";
    EXPECT_EQ(home->takeWritten(), "");
    EXPECT_TRUE(client->connection().isLoggedIn());
    EXPECT_FALSE(disconnect->isEnabled()) << "follows OtherNet, now not connected";
    EXPECT_TRUE(close->isEnabled());

    Asked asked;
    answerNextBox(asked, "No");
    close->trigger();
    EXPECT_EQ(asked.text, "Close OtherNet? Its conversations end and it disconnects.");
    EXPECT_EQ(asked.buttons, (QStringList{"Yes", "No"}));
    EXPECT_NE(client->findNetwork(id), nullptr);

    answerNextBox(asked, "Yes", "close_network_question.png");
    close->trigger();
    EXPECT_EQ(conversations().serverMessages(id), nullptr);
    EXPECT_EQ(conversations().count(), 7u) << "the first network's rows as ever";
    EXPECT_EQ(window->windowTitle(), "NalvoIRC v2.10b3");
    EXPECT_TRUE(disconnect->isEnabled()) << "back on the first network, connected";
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(home->takeWritten(), "");
}

// A control+click on OtherNet's row, or Ctrl+W while its server messages are shown, asks to
// close it: the closing quits OtherNet alone.
TEST_F(NetworkActionsWindowTest, AControlClickOnAFurtherNetworksRowClosesItOnceConfirmed) {
    FakeStreamSocket* other = openOtherNet();
    const NetworkId id = otherNet().id();
    ASSERT_EQ(conversations().picker().shownPane(), otherServer().id());
    Asked asked;
    answerNextBox(asked, "No");
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(asked.text, "Close OtherNet? Its conversations end and it disconnects.");
    EXPECT_NE(client->findNetwork(id), nullptr);

    home->takeWritten();
    fakes.sockets.takeWrittenBy(other);
    asked = {};
    answerNextBox(asked, "Yes");
    click(otherServer(), Qt::ControlModifier);
    EXPECT_EQ(asked.text, "Close OtherNet? Its conversations end and it disconnects.");
    EXPECT_TRUE(fakes.sockets.takeWrittenBy(other).starts_with("QUIT"));
    EXPECT_EQ(home->takeWritten(), "");
    EXPECT_EQ(conversations().serverMessages(id), nullptr);
    EXPECT_EQ(conversations().count(), 7u);
    EXPECT_TRUE(client->connection().isLoggedIn());
}

// Each pane's nick button shows the user's nickname on that pane's network, and its question
// changes it there; the send queue's hint and Escape follow the network in view.
TEST_F(NetworkActionsWindowTest, NickButtonsAndTheQueueHintBelongToTheirNetwork) {
    // OtherNet sends at a slow pace, so that typed lines wait.
    client->settings().connection.queueIntervalMs = 60000;
    FakeStreamSocket* other = openOtherNet();
    other->feed(":alpha!al@far NICK :alpha2\r\n");
    EXPECT_EQ(paneOf(otherChannel())->nickButton()->text(), "alpha2");
    EXPECT_EQ(paneOf(firstChannel())->nickButton()->text(), "alpha");

    click(otherChannel());
    home->takeWritten();
    fakes.sockets.takeWrittenBy(other);
    QString offered;
    QTimer::singleShot(0, [&offered] {
        auto* box = qobject_cast<Tboxform*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* field = box->findChild<QLineEdit*>(QStringLiteral("answer"));
        offered = field->text();
        field->setText(QStringLiteral("gamma"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    paneOf(otherChannel())->nickButton()->click();
    EXPECT_EQ(offered, "alpha2");
    EXPECT_EQ(fakes.sockets.takeWrittenBy(other), "NICK gamma\r\n");
    EXPECT_EQ(home->takeWritten(), "");
    // A nick change on the network not in view reaches its panes' buttons too.
    home->feed(":alpha!a@example.org NICK :alpha1\r\n");
    EXPECT_EQ(paneOf(firstChannel())->nickButton()->text(), "alpha1");

    // Lines typed on OtherNet wait; its entry boxes say so, the first network's do not.
    Network& net = otherNet();
    for (int i = 0; i < 10; ++i)
        net.typed().sendtyped(otherChannel(), otherChannel().classCode,
                              "line " + std::to_string(i));
    const std::size_t waiting = net.connection().queuedLines();
    ASSERT_GT(waiting, 0u);
    const QString hint = SendQueueHint::hintText(waiting);
    EXPECT_EQ(paneOf(otherChannel())->entry()->placeholderText(), hint);
    click(firstChannel());
    Ttextentry* firstEntry = paneOf(firstChannel())->entry();
    EXPECT_EQ(firstEntry->placeholderText(), "");
    QTest::keyClick(firstEntry, Qt::Key_Escape);
    EXPECT_EQ(net.connection().queuedLines(), waiting) << "Escape there drops none of OtherNet's";

    click(otherChannel());
    EXPECT_EQ(paneOf(otherChannel())->entry()->placeholderText(), hint);
    QTest::keyClick(paneOf(otherChannel())->entry(), Qt::Key_Escape);
    EXPECT_EQ(net.connection().queuedLines(), 0u);
    EXPECT_EQ(paneOf(otherChannel())->entry()->placeholderText(), "");
}

// The server list's Connect while the network in view is connected asks: a new network for
// the server, or the server replacing the one in use; Cancel leaves everything as it was.
TEST_F(NetworkActionsWindowTest, ConnectingWhileConnectedAsksForANewNetworkOrAReplacement) {
    ServerTree& tree = client->serverTree();
    tree.loadText(
        "SERVER LIST\n\tNets\n\t\tHome\n\t\t\t%irc.home.example\x01"
        "6667\x01\x01\x01\n\t\t\t$\x01\n");
    click(firstChannel());
    conversations().show(conversations().at(0));  // the settings, on the Connect page
    ConnectPage* page = window->findChild<SettingsPages*>()->connectPage();
    ServerTreeView* view = page->serverList()->treeView();
    view->selectNode(*tree.nodeAt(2));
    auto* connect = namedChild<QPushButton>(*page, "connect");
    EXPECT_TRUE(connect->isEnabled());
    home->takeWritten();

    Asked asked;
    answerNextBox(asked, "Cancel", "connect_in_new_network_question.png");
    connect->click();
    EXPECT_EQ(asked.text,
              "irc.example.net is in use. Connect to Nets - Home in a new network, or replace "
              "irc.example.net?");
    EXPECT_EQ(asked.buttons, (QStringList{"Connect in a new network", "Replace", "Cancel"}));
    EXPECT_EQ(client->networkCount(), 1u);
    EXPECT_EQ(fakes.hostLookup.resolve("irc.home.example", "192.0.2.20"), 0);

    answerNextBox(asked, "Connect in a new network");
    QTest::keyClick(view, Qt::Key_Return);
    FakeStreamSocket* fresh = answer("irc.home.example", "192.0.2.20");
    fresh->feed(
        ":irc.home.example 001 alpha :Welcome\r\n"
        ":irc.home.example 005 alpha NETWORK=HomeNet :are supported\r\n"
        ":irc.home.example 376 alpha :End of MOTD\r\n");
    ASSERT_EQ(client->networkCount(), 2u);
    EXPECT_EQ(conversations().serverMessages(client->networkAt(1).id())->name, "HomeNet");
    EXPECT_EQ(window->windowTitle(), "NalvoIRC v2.10b3 - HomeNet") << "its server messages shown";
    EXPECT_EQ(home->takeWritten(), "") << "the first network goes on";
    EXPECT_TRUE(client->connection().isLoggedIn());
    // The server the new network is on is marked in the list.
    EXPECT_TRUE(view->currentItem()->font(0).bold());
    EXPECT_EQ(view->currentItem()->toolTip(0), "irc.home.example \u2014 connected");
    conversations().show(conversations().at(0));
    saveShot(*window, "server_list_connected_mark.png");

    // HomeNet is in view now: replacing its server quits it and connects it again.
    fakes.sockets.takeWrittenBy(fresh);
    conversations().show(conversations().at(0));
    answerNextBox(asked, "Replace");
    doubleClick(view->viewport(), view->visualItemRect(view->currentItem()).center());
    EXPECT_EQ(asked.text,
              "HomeNet is in use. Connect to Nets - Home in a new network, or replace HomeNet?");
    EXPECT_TRUE(fakes.sockets.takeWrittenBy(fresh).starts_with("QUIT"));
    EXPECT_EQ(fakes.hostLookup.resolve("irc.home.example", "192.0.2.21"), 1);
    EXPECT_EQ(client->networkCount(), 2u);
    EXPECT_EQ(home->takeWritten(), "");
    client->closeNetwork(client->networkAt(1).id());
    EXPECT_FALSE(view->currentItem()->font(0).bold()) << "no network is on it any more";
}

}  // namespace
}  // namespace nalvo::test
