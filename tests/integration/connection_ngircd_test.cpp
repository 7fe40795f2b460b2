/*
 * Runs the connection layer alone against a real ngircd, and against plain Qt sockets where ngircd
 * cannot produce the case. The tests cover the status notices of a login, the server's ERROR after
 * QUIT, nickname fallback, losing every nickname, long lines split into pieces, a refused port, an
 * unknown host, and both forms of PING. Each test waits on status text or on what a raw peer
 * received, because everything runs through the event loop.
 */
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

// Each test gets its own ngircd, and SetUp stops the test if the server did not start.
class ConnectionOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << server.error(); }
    std::string port() const { return std::to_string(server.port()); }

    NgircdServer server;
};

TEST_F(ConnectionOnNgircd, LogsInToReadyAndLeavesWithTheServersError) {
    LiveConnection live("127.0.0.1", port());
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    // rfind(step, 0) == 0 is a starts-with test, so notices that go on to name a port or add text
    // still match.
    for (const char* step : {"Attempting to Connect to 127.0.0.1 on Port ",
                             "Connected - Logging In...", "You are now alpha."}) {
        bool seen = false;
        for (const std::string& notice : live.status.notices())
            seen = seen || notice.rfind(step, 0) == 0;
        EXPECT_TRUE(seen) << step << "\n" << live.statusDump();
    }
    EXPECT_TRUE(live.connection.isLoggedIn());
    EXPECT_EQ(live.recent.size(), 1u);

    // The server answers QUIT with an ERROR line, which ends the connection.
    live.connection.SendLine("QUIT :see you");
    ASSERT_TRUE(live.waitForStatus("Disconnected.")) << live.statusDump();
    // The text of the QUIT comes back inside the server's ERROR line and appears quoted in the
    // status.
    EXPECT_TRUE(live.hasStatus("\"see you\"")) << live.statusDump();
    EXPECT_TRUE(live.connection.canConnect());
}

TEST_F(ConnectionOnNgircd, NicknameHeldByAnotherUserMakesTheFallbackWalkTheList) {
    // holder takes "alpha" before the client logs in, so the server refuses it and the client
    // moves on to "beta", the next name in its list.
    RawIrcUser holder;
    ASSERT_TRUE(holder.logIn(server.port(), "alpha"));
    LiveConnection live("127.0.0.1", port());
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    EXPECT_TRUE(live.hasStatus("alpha is already in use, trying beta instead..."));
    EXPECT_EQ(live.connection.currentNickname(), "beta");
}

TEST_F(ConnectionOnNgircd, AllNicknamesTakenEndsTheConnection) {
    RawIrcUser first;
    RawIrcUser second;
    ASSERT_TRUE(first.logIn(server.port(), "alpha"));
    ASSERT_TRUE(second.logIn(server.port(), "beta"));
    LiveConnection live("127.0.0.1", port());
    live.connection.ConnectToSelectedServer(live.server());
    // With both names of the list taken, the client gives up, shows this message and then closes
    // the connection.
    ASSERT_TRUE(live.waitForStatus(
        "All your Nicknames are in use by other users.  Please create a new Nickname."))
        << live.statusDump();
    ASSERT_TRUE(live.waitForStatus("Disconnected."));
    EXPECT_FALSE(live.connection.isConnected());
    EXPECT_TRUE(live.connection.canConnect());
}

TEST_F(ConnectionOnNgircd, LongPrivateMessageArrivesInThreePiecesWithTheSameHead) {
    RawIrcUser reader;
    ASSERT_TRUE(reader.logIn(server.port(), "reader"));
    LiveConnection live("127.0.0.1", port());
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    live.connection.SendLine("PRIVMSG reader :" + std::string(210, 'a') + std::string(210, 'b') +
                             std::string(80, 'c'));
    // The 80 "c"s followed by CRLF can only be the last piece, so every earlier piece has already
    // arrived.
    ASSERT_TRUE(reader.waitFor(std::string(80, 'c') + "\r\n")) << reader.received();
    const std::string head = " PRIVMSG reader :";
    std::vector<std::string> pieces;
    // Each occurrence of the head starts one piece, and the piece runs to the next CRLF. Searching
    // from at + 1 moves past the head just found.
    for (std::size_t at = reader.received().find(head); at != std::string::npos;
         at = reader.received().find(head, at + 1)) {
        const std::size_t start = at + head.size();
        pieces.push_back(
            reader.received().substr(start, reader.received().find("\r\n", start) - start));
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{std::string(210, 'a'), std::string(210, 'b'),
                                                std::string(80, 'c')}));
}

TEST(ConnectionFailures, RefusedPortAndUnknownHostGiveTheirMessageAndRestoreTheButtons) {
    // The probe closes when this scope ends, so the port it held is very likely free and refuses
    // the connection.
    std::uint16_t closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    LiveConnection refused("127.0.0.1", std::to_string(closedPort));
    refused.connection.ConnectToSelectedServer(refused.server());
    ASSERT_TRUE(refused.waitForStatus("Disconnected.")) << refused.statusDump();
    EXPECT_TRUE(refused.hasStatus("Error 111 (Connection refused) connecting"))
        << refused.statusDump();
    EXPECT_TRUE(refused.connection.canConnect());
    EXPECT_FALSE(refused.connection.canDisconnect());

    // ".invalid" is a reserved top-level domain, so the name lookup fails.
    LiveConnection unknown("nonexistent.invalid", "6667");
    unknown.connection.ConnectToSelectedServer(unknown.server());
    ASSERT_TRUE(
        unknown.waitForStatus("Can't find nonexistent.invalid. Check Server Info and try again."))
        << unknown.statusDump();
    EXPECT_TRUE(unknown.connection.canConnect());
    EXPECT_FALSE(unknown.connection.canDisconnect());
}

// ngircd never sends "PING token" without a colon, so a scripted server does.
TEST(ConnectionPing, BothPingShapesAreAnswered) {
    QTcpServer scripted;
    ASSERT_TRUE(scripted.listen(QHostAddress::LocalHost, 0));
    LiveConnection live("127.0.0.1", std::to_string(scripted.serverPort()));
    live.connection.ConnectToSelectedServer(live.server());
    // The client has connected. The wait for "USER" makes sure its login lines arrived before the
    // script replies.
    ASSERT_TRUE(spinUntil([&] { return scripted.hasPendingConnections(); }));
    QTcpSocket* peer = scripted.nextPendingConnection();
    std::string got;
    ASSERT_TRUE(spinUntil([&] {
        got += peer->readAll().toStdString();
        return got.find("USER ") != std::string::npos;
    }));
    peer->write(":srv 001 alpha :Welcome\r\nPING :tok\r\nPING tok\r\n");
    ASSERT_TRUE(spinUntil([&] {
        got += peer->readAll().toStdString();
        // Waits for the reply to the form without a colon. The reply to ":tok" comes before it, so
        // it must already be in got.
        return got.find("PONG tok\r\n") != std::string::npos;
    })) << got;
    EXPECT_NE(got.find("PONG :tok\r\n"), std::string::npos) << got;
}

}  // namespace
}  // namespace nalvo::test
