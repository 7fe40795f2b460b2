/*
 * Drives the client's ident listener on port 113 and its periodic ISON timer through fake sockets
 * and a fake clock. The ident checks cover the answer's format and when the listener exists. The
 * answer uses the configured identd name with its spaces trimmed. Queries are answered only once
 * complete, NULs and overlong answers are made into one protocol line, and the peer socket is then
 * released. A refused port gives a single notice while the login completes. The ISON timer writes
 * only when the notify list has nicknames, and it stops when the connection drops.
 */
#include <cerrno>
#include <string>

#include "core/net/socket_errors.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using IdentAndLagTimerTest = ClientScenario;

TEST_F(IdentAndLagTimerTest, IdentAnswersOneQueryAndCloses) {
    // The spaces around the name are trimmed: the answer checked below ends in "alpha".
    client->settings().user.identd = " alpha ";
    client->rawConsole().setShowRawData(true);
    FakeListener* ident = fakes.sockets.lastListener();
    ASSERT_NE(ident, nullptr);
    EXPECT_EQ(ident->port(), 113);
    EXPECT_TRUE(ident->isListening());

    ident->acceptPeer("192.0.2.7", 40113);
    // The accepted peer is the newest stream, so its index is the count less one.
    const std::size_t peer = fakes.sockets.streamCount() - 1;
    fakes.sockets.stream(peer)->feed("6667 , 51234\r\n");
    EXPECT_EQ(fakes.sockets.writtenBy(peer), "6667 , 51234: USERID : UNIX : alpha\r\n");
    // Once answered, the peer socket is no longer held, which means one query per connection.
    EXPECT_FALSE(fakes.sockets.holds(fakes.sockets.stream(peer)));
    const auto& raw = client->rawConsole().view();
    ASSERT_GE(raw.size(), 2u);
    // The raw console logs the query as received and the answer as sent, both without their CRLF.
    EXPECT_EQ(raw[raw.size() - 2].text, "6667 , 51234");
    EXPECT_FALSE(raw[raw.size() - 2].sent);
    EXPECT_EQ(raw.back().text, "6667 , 51234: USERID : UNIX : alpha");
    EXPECT_TRUE(raw.back().sent);
    // A second query during the same login finds no listener.
    EXPECT_EQ(fakes.sockets.lastListener(), nullptr);
}

// Case one: the NUL inside the query turns into a space, giving two spaces before 51234. Case two:
// 505 digits plus ": USERID : UNIX : alpha" (23 bytes) make 528 bytes, cut to 510. A bare "\n"
// also ends a query.
TEST_F(IdentAndLagTimerTest, IdentAnswerIsOneProtocolLineWhateverThePeerSends) {
    client->settings().user.identd = "alpha";
    const std::string longQuery(505, '9');
    const struct {
        std::string query;
        std::string answer;
    } cases[] = {
        {std::string("6667 ,\0 51234\r\n", 15), "6667 ,  51234: USERID : UNIX : alpha"},
        {longQuery + "\n", (longQuery + ": USERID : UNIX : alpha").substr(0, 510)},
    };
    for (const auto& c : cases) {
        FakeListener* ident = fakes.sockets.lastListener();
        ASSERT_NE(ident, nullptr);
        ident->acceptPeer("192.0.2.7", 40113);
        const std::size_t peer = fakes.sockets.streamCount() - 1;
        fakes.sockets.stream(peer)->feed(c.query);
        EXPECT_EQ(fakes.sockets.writtenBy(peer), c.answer + "\r\n");
        // The next login listens again.
        client->connection().Disconnect();
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        fakes.sockets.lastStream()->acceptConnection();
    }
}

TEST_F(IdentAndLagTimerTest, IdentWaitsForTheWholeQueryAndClosesAtTeardown) {
    FakeListener* ident = fakes.sockets.lastListener();
    ident->acceptPeer();
    const std::size_t peer = fakes.sockets.streamCount() - 1;
    // The query arrives in two pieces. Nothing is written until its CRLF, and the empty identd
    // name leaves the answer ending in ": ".
    fakes.sockets.stream(peer)->feed("6667 ,");
    fakes.sockets.stream(peer)->feed(" 51234\r\n");
    EXPECT_EQ(fakes.sockets.writtenBy(peer), "6667 , 51234: USERID : UNIX : \r\n");

    client->connection().Disconnect();
    client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    fakes.sockets.lastStream()->acceptConnection();
    ASSERT_NE(fakes.sockets.lastListener(), nullptr);  // listening again for the new login
    client->connection().Disconnect();
    // Disconnecting while the new login's listener waits removes that listener.
    EXPECT_EQ(fakes.sockets.lastListener(), nullptr);
}

TEST_F(IdentAndLagTimerTest, RefusedIdentPortGivesOneNoticeAndTheLoginGoesOn) {
    client->connection().Disconnect();
    // Makes listening on 113 fail with EACCES before the reconnect, and the status line is cleared
    // so only this login's notices are counted.
    fakes.sockets.refuseListen(113, EACCES);
    client->statusLine().clear();
    client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    server = fakes.sockets.lastStream();
    server->acceptConnection();
    feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
    int notices = 0;
    // Counts matching notices to prove the failure is reported once, not once per attempt.
    for (const std::string& notice : client->statusLine().notices())
        if (notice.starts_with("Ident Server not started")) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(statusShows("Ident Server not started: port 113 is unavailable (" +
                            errnoText(EACCES) + ").  Logging in without it."));
    EXPECT_TRUE(client->connection().isLoggedIn());
}

// With an empty notify list, 120 seconds pass with nothing written. With "bob,carol", the nicks go
// out space-separated in one ISON.
TEST_F(IdentAndLagTimerTest, IsonGoesOutEveryTwoMinutesOnlyWithNotifyNicknames) {
    const struct {
        const char* notifies;
        const char* sent;
    } cases[] = {{"", ""}, {"bob,carol", "ISON bob carol\r\n"}};
    for (const auto& c : cases) {
        client->settings().notify.notifies = c.notifies;
        client->notifyList().load();
        // Drops whatever was written before the clock moves, so only the timer's output is
        // compared.
        server->takeWritten();
        fakes.time.advanceSeconds(120);
        EXPECT_EQ(server->takeWritten(), c.sent) << c.notifies;
    }
    client->connection().Disconnect();
    EXPECT_FALSE(client->lagTimer().isRunning());
}

}  // namespace
}  // namespace nalvo::test
