#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/net/irc_url.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

/// A server on loopback that greets every client with the same script of lines.
class ScriptedServer {
  public:
    explicit ScriptedServer(std::string script) : m_script(std::move(script)) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection())
                client->write(QByteArray::fromStdString(m_script));
        });
    }
    std::string url() const { return "irc://127.0.0.1:" + std::to_string(m_server.serverPort()); }

  private:
    std::string m_script;
    QTcpServer m_server;
};

std::size_t userLines(const std::vector<std::string>& calls, std::size_t from = 0) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin() + static_cast<long>(from), calls.end(),
                      [](const std::string& call) { return call.rfind("user ", 0) == 0; }));
}

// The user presses Disconnect while the client works through a burst of 20 000 lines: not
// one line of that connection is handled after the teardown, and the next connection, to a
// server with another name, logs in.
TEST(ConnectionLifecycleLive, TeardownInTheMiddleOfABurstHandlesNoFurtherLine) {
    std::string burst = ":first.test 001 alpha :Hi\r\n:first.test 376 alpha :End\r\n";
    for (int i = 0; i < 20000; ++i)
        burst += ":bob!b@h PRIVMSG alpha :burst line " + std::to_string(i) + "\r\n";
    ScriptedServer first(burst);
    ScriptedServer second(":second.test 001 alpha :Hi\r\n:second.test 376 alpha :End\r\n");

    LiveConnection live("127.0.0.1", "6667");
    // Like a click on Disconnect: an event that the line loop lets in between two lines.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (userLines(live.peers.calls) < 2000) return;
        press.stop();
        live.connection.Disconnect();
    });
    press.start(1);
    live.connection.connectToUrl(*parseIrcUrl(first.url()));
    ASSERT_TRUE(live.waitForStatus("Disconnected.", 30000)) << live.statusDump();
    spinFor(300);  // whatever was still on its way has arrived

    const auto teardown =
        std::find(live.peers.calls.begin(), live.peers.calls.end(), "closeConversations");
    ASSERT_NE(teardown, live.peers.calls.end());
    const std::size_t handled = userLines(live.peers.calls);
    EXPECT_GE(handled, 2000u);
    EXPECT_LT(handled, 20000u);
    EXPECT_EQ(
        userLines(live.peers.calls, static_cast<std::size_t>(teardown - live.peers.calls.begin())),
        0u);
    EXPECT_TRUE(live.connection.canConnect());

    live.connection.connectToUrl(*parseIrcUrl(second.url()));
    ASSERT_TRUE(spinUntil([&] { return live.connection.isLoggedIn(); })) << live.statusDump();
    EXPECT_EQ(live.connection.serverPrefix(), ":second.test");
    EXPECT_EQ(live.status.current(), "Ready.");
}

// A server without a message of the day ends the login with 422: the login completes and
// the channel of the address is joined.
TEST(ConnectionLifecycleLive, ServerWithoutMotdCompletesTheLoginAndJoinsTheChannel) {
    NgircdServer server("irc.nomotd.test", false);
    ASSERT_TRUE(server.ok()) << server.error();
    LiveClient live;
    live.client->connectAtStart(
        *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/nalvo"));
    ASSERT_TRUE(spinUntil([&] { return live.client->conversations().findchannel("#nalvo"); }))
        << live.client->statusLine().current();
    EXPECT_TRUE(live.client->connection().isLoggedIn());
    EXPECT_EQ(live.client->recentConnections().size(), 1u);
}

// With a message of the day, asking for it again ("/raw MOTD") changes neither the recent
// list nor the port the client remembers.
TEST(ConnectionLifecycleLive, SecondMotdLeavesTheRecentListAndThePortAlone) {
    NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveConnection live("127.0.0.1", std::to_string(server.port()));
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    const int port = live.connection.port();
    ASSERT_EQ(live.recent.size(), 1u);
    const RecentConnection entry = live.recent.RecentEntry(0);
    const auto motds = [&] {
        return std::count(live.peers.calls.begin(), live.peers.calls.end(), "reply 375");
    };
    ASSERT_EQ(motds(), 1);

    live.connection.SendLine("MOTD");
    ASSERT_TRUE(spinUntil([&] { return motds() == 2; })) << live.statusDump();
    spinFor(200);
    EXPECT_EQ(live.connection.port(), port);
    ASSERT_EQ(live.recent.size(), 1u);
    EXPECT_EQ(live.recent.RecentEntry(0).port, entry.port);
    EXPECT_EQ(live.recent.RecentEntry(0).display, entry.display);
    EXPECT_EQ(std::count(live.peers.calls.begin(), live.peers.calls.end(), "startLag"), 1);
}

}  // namespace
}  // namespace nalvo::test
