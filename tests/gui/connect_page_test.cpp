#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "core/chat/status_line.h"
#include "core/net/raw_console.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "fakes/fake_time.h"
#include "fakes/recording_connection_control.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"
#include "gui/connect_page.h"
#include "gui/double_click.h"
#include "gui/named_child.h"
#include "gui/server_editor_dialog.h"
#include "gui/server_list_panel.h"
#include "gui/server_tree_view.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

class ConnectPageTest : public ::testing::Test {
  protected:
    ConnectPageTest() {
        tree.loadText(
            "SERVER LIST\n\tNets\n\t\tHome\n\t\t\t%irc.home.example\x01"
            "6667\x01\x01\x01\n\t\t\t$\x01\n");
        // "g\xe4mma" and "J\xf6rg" as an older client wrote them: Windows-1252, not UTF-8.
        settings.user.nicks = {"alpha", "beta", "g\xe4mma"};
        settings.user.lastNick = "beta";
        settings.user.name = "Al Pha J\xf6rg";
    }

    ConnectPage& page() {
        if (!m_page) {
            m_page = std::make_unique<ConnectPage>(ConnectPageModels{
                tree, recent, settings, connection, rawConsole, prompts, launcher});
            m_page->resize(1000, 720);
            m_page->show();
        }
        return *m_page;
    }
    template <typename W>
    W* child(const char* name) {
        return namedChild<W>(page(), name);
    }
    QListWidget* nicks() { return child<QListWidget>("nicknames"); }

    TempFolder folder;
    FakeTime time;
    StatusLine status;
    RawConsole rawConsole{time, status, folder.path()};
    ServerTree tree;
    RecentConnections recent;
    Settings settings;
    RecordingConnectionControl connection;
    RecordingPrompts prompts;
    RecordingLauncher launcher;

  private:
    std::unique_ptr<ConnectPage> m_page;
};

TEST_F(ConnectPageTest, ButtonsFollowTheConnectionState) {
    const RecordingConnectionControl::State states[] = {
        {.canConnect = true, .canDisconnect = false},  // disconnected
        {.canConnect = false, .canDisconnect = true},  // looking up, connecting, connected
        {.canConnect = true, .canDisconnect = true},   // whatever the core says, shown as is
        {.canConnect = false, .canDisconnect = false},
    };
    for (const auto& state : states) {
        connection.setState(state);
        EXPECT_EQ(child<QPushButton>("connect")->isEnabled(), state.canConnect);
        EXPECT_EQ(child<QPushButton>("recent")->isEnabled(), state.canConnect);
        EXPECT_EQ(child<QPushButton>("disconnect")->isEnabled(), state.canDisconnect);
    }
    // The page starts from the state as it is, before any change is announced.
    connection.state = {.canConnect = false, .canDisconnect = true};
    ConnectPage late(
        ConnectPageModels{tree, recent, settings, connection, rawConsole, prompts, launcher});
    EXPECT_FALSE(namedChild<QPushButton>(late, "connect")->isEnabled());
    EXPECT_TRUE(namedChild<QPushButton>(late, "disconnect")->isEnabled());
}

TEST_F(ConnectPageTest, ConnectAndEnterConnectToTheSelectedServerOnly) {
    ServerTreeView* view = page().serverList()->treeView();
    view->setCurrentItem(view->findItems("Nets", Qt::MatchExactly | Qt::MatchRecursive).front());
    QTest::mouseClick(child<QPushButton>("connect"), Qt::LeftButton);
    EXPECT_TRUE(connection.connected.empty());

    view->setCurrentItem(view->findItems("Home", Qt::MatchExactly | Qt::MatchRecursive).front());
    QTest::mouseClick(child<QPushButton>("connect"), Qt::LeftButton);
    QTest::keyClick(view, Qt::Key_Return);
    connection.setState({.canConnect = false, .canDisconnect = true});
    QTest::keyClick(view, Qt::Key_Return);  // an attempt is under way
    doubleClick(view->viewport(), view->visualItemRect(view->currentItem()).center());
    ASSERT_EQ(connection.connected.size(), 2u);
    EXPECT_EQ(connection.connected[0], tree.nodeAt(2));
    EXPECT_EQ(connection.connected[1], tree.nodeAt(2));

    QTest::mouseClick(child<QPushButton>("disconnect"), Qt::LeftButton);
    EXPECT_EQ(connection.disconnects, 1);
}

// In the window a connector decides what connecting to a server means while a connection is
// made; the buttons act on whichever connection the page follows.
TEST_F(ConnectPageTest, AConnectorTakesEveryConnectAndTheButtonsFollowTheConnectionGiven) {
    connection.setState({.canConnect = false, .canDisconnect = true});
    std::vector<const ServerNode*> chosen;
    page().setServerConnector([&](const ServerNode& server) { chosen.push_back(&server); });
    EXPECT_TRUE(child<QPushButton>("connect")->isEnabled());
    ServerTreeView* view = page().serverList()->treeView();
    view->setCurrentItem(view->findItems("Nets", Qt::MatchExactly | Qt::MatchRecursive).front());
    QTest::mouseClick(child<QPushButton>("connect"), Qt::LeftButton);
    view->setCurrentItem(view->findItems("Home", Qt::MatchExactly | Qt::MatchRecursive).front());
    QTest::mouseClick(child<QPushButton>("connect"), Qt::LeftButton);
    QTest::keyClick(view, Qt::Key_Return);
    doubleClick(view->viewport(), view->visualItemRect(view->currentItem()).center());
    EXPECT_EQ(chosen, std::vector<const ServerNode*>(3, tree.nodeAt(2)));
    EXPECT_TRUE(connection.connected.empty());

    RecordingConnectionControl other;
    page().follow(other);
    EXPECT_FALSE(child<QPushButton>("disconnect")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("recent")->isEnabled());
    other.setState({.canConnect = false, .canDisconnect = true});
    EXPECT_FALSE(child<QPushButton>("recent")->isEnabled());
    QTest::mouseClick(child<QPushButton>("disconnect"), Qt::LeftButton);
    EXPECT_EQ(other.disconnects, 1);
    EXPECT_EQ(connection.disconnects, 0);
    connection.setState({});  // no longer followed
    EXPECT_FALSE(child<QPushButton>("recent")->isEnabled());
    page().follow(connection);  // the page outlives `other`
}

TEST_F(ConnectPageTest, RecentMenuListsTheRecentConnectionsAndConnectsByIndex) {
    QMenu* menu = child<QMenu>("recentMenu");
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions()[0]->isEnabled());

    recent.AddRecent("Nets - Home", "irc.home.example", "6667", "");
    recent.AddRecent("Nets - R&D", "irc.rd.example", "+6697", "/join #lab");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Nets - R&&D  (irc.rd.example:6697 TLS)");
    EXPECT_EQ(menu->actions()[1]->text(), "Nets - Home  (irc.home.example:6667)");

    menu->actions()[1]->trigger();
    EXPECT_EQ(connection.recentPicked, std::vector<std::size_t>{1});
}

TEST_F(ConnectPageTest, PickingANicknameChangesItAndTheLabelFollowsTheConnection) {
    ASSERT_EQ(nicks()->currentItem()->text(), "beta");  // the saved selection, silently
    EXPECT_TRUE(connection.nickChanges.empty());
    EXPECT_EQ(child<QLabel>("nickLabel")->text(), "Your Nickname is: Yournick");

    nicks()->setCurrentRow(2);
    EXPECT_EQ(connection.nickChanges, std::vector<std::string>{"g\xe4mma"});
    EXPECT_EQ(settings.user.lastNick, "g\xe4mma");

    connection.setState({.nickname = "gamma_"});
    EXPECT_EQ(child<QLabel>("nickLabel")->text(), "Your Nickname is: gamma_");
}

TEST_F(ConnectPageTest, NicknamesAreAddedAndRemovedInTheSettings) {
    prompts.textAnswers = {std::string(" delta "), std::string("bad,nick"), std::string("BETA")};
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(child<QToolButton>("addNick"), Qt::LeftButton);
    EXPECT_EQ(settings.user.nicks,
              (std::vector<std::string>{"alpha", "beta", "g\xe4mma", "delta"}));
    ASSERT_EQ(prompts.shown.size(), 4u);  // three questions and the refusal of the comma
    EXPECT_EQ(prompts.shown[2].kind, "message");
    EXPECT_EQ(nicks()->count(), 4);

    nicks()->setCurrentRow(0);
    connection.nickChanges.clear();
    QTest::mouseClick(child<QToolButton>("removeNick"), Qt::LeftButton);
    EXPECT_EQ(settings.user.nicks, (std::vector<std::string>{"beta", "g\xe4mma", "delta"}));
    EXPECT_EQ(nicks()->currentItem()->text(), "beta");
    EXPECT_TRUE(connection.nickChanges.empty());  // removing is not picking
}

TEST_F(ConnectPageTest, IdentityFieldsAndInvisibleWriteTheSettings) {
    EXPECT_EQ(child<QLineEdit>("realName")->text(), QStringLiteral("Al Pha J\u00f6rg"));
    EXPECT_EQ(child<QListWidget>("nicknames")->item(2)->text(), QStringLiteral("g\u00e4mma"));
    struct Case {
        const char* field;
        std::string Settings::User::*value;
    };
    for (const Case c :
         {Case{"realName", &Settings::User::name}, Case{"email", &Settings::User::email},
          Case{"identd", &Settings::User::identd}}) {
        QLineEdit* field = child<QLineEdit>(c.field);
        field->clear();
        QTest::keyClicks(field, "me2");
        EXPECT_EQ(settings.user.*c.value, "me2") << c.field;
    }

    QCheckBox* invisible = child<QCheckBox>("invisible");
    invisible->click();
    EXPECT_TRUE(settings.messages.invisible);
    invisible->click();
    EXPECT_FALSE(settings.messages.invisible);
    EXPECT_EQ(connection.invisibleClicks, (std::vector<bool>{true, false}));
}

TEST_F(ConnectPageTest, ScreenshotWithTheDefaultServerList) {
    ASSERT_TRUE(tree.load(std::filesystem::path(NALVO_DATA_DIR) / "nlvsrvs.txt").ok());
    settings.servers.serverListBookmark = 2;
    settings.user.email = "me@example.net";
    recent.AddRecent("Secure (TLS) - Libera.Chat", "irc.libera.chat", "+6697", "");
    rawConsole.setShowRawData(true);
    rawConsole.RawConsoleWrite("NICK alpha", RawConsole::Direction::User);
    rawConsole.RawConsoleWrite(":irc.example.net 001 alpha :Welcome to the network, alpha",
                               RawConsole::Direction::Server);
    connection.state.nickname = "beta";
    page();
    QApplication::processEvents();

    QDir().mkpath(NALVO_SHOT_DIR);
    const QString file = QStringLiteral(NALVO_SHOT_DIR) + "/connect_page.png";
    ASSERT_TRUE(page().grab().save(file));

    page().serverList()->editSelected();
    auto* editor = page().findChild<ServerEditorDialog*>();
    ASSERT_NE(editor, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(editor->grab().save(QStringLiteral(NALVO_SHOT_DIR) + "/server_editor.png"));
}

}  // namespace
}  // namespace nalvo::test
