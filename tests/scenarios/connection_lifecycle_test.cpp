#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

std::size_t count(const Lines& calls, const std::string& call) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

// The login completes on the end of the MOTD or, from a server that has none, on 422; a
// second end (the user's "/raw MOTD") runs nothing again.
TEST_F(ConnectionTest, EndOfMotdCompletesTheLoginOnce) {
    for (const char* end : {"376", "422"}) {
        SCOPED_TRACE(end);
        FakeStreamSocket& server = connectToHub();
        server.acceptConnection();
        server.feed(":irc.example.net 001 alpha :Welcome\r\n");
        sent(server);
        server.feed(":irc.example.net " + std::string(end) + " alpha :MOTD File is missing\r\n");
        EXPECT_EQ(status.current(), "Ready.");
        EXPECT_EQ(connection.state(), ConnectionState::LoggedIn);
        EXPECT_EQ(sent(server), (Lines{"MODE alpha -i", "AWAY"}));
        const int port = connection.port();
        const std::size_t calls = peers.calls.size();

        server.feed(
            ":irc.example.net 375 alpha :- MOTD\r\n:irc.example.net 376 alpha :End\r\n"
            ":irc.example.net 422 alpha :MOTD File is missing\r\n");
        EXPECT_TRUE(sent(server).empty());
        EXPECT_EQ(connection.port(), port);
        EXPECT_EQ(recent.size(), 1u);
        EXPECT_EQ(Lines(peers.calls.begin() + static_cast<long>(calls), peers.calls.end()),
                  (Lines{"reply 375", "reply 422"}));
        // Once logged in, a taken nickname is only reported.
        server.feed(":irc.example.net 433 alpha beta :Nickname is already in use\r\n");
        EXPECT_EQ(status.current(), "ERROR: beta is already in use.");
        EXPECT_EQ(connection.currentNickname(), "alpha");
        connection.Disconnect();
    }
}

// The user disconnects while a burst waits for its next turn of the event loop: not one more
// line of that connection is handled, and the next connection learns everything afresh.
TEST_F(ConnectionTest, TeardownInTheMiddleOfABurstEndsTheLineLoop) {
    FakeStreamSocket& server = connectToHub();
    const std::size_t stream = sockets.streamCount() - 1;
    server.acceptConnection();
    server.feed(":irc.example.net 001 alpha :Welcome\r\n");
    sent(server);
    server.feed(pingBurst() + ":irc.example.net NICK :late\r\n");
    connection.Disconnect();
    time.advance(0);

    EXPECT_EQ(connection.state(), ConnectionState::Idle);
    EXPECT_EQ(status.current(), "Disconnected.");
    // The first turn's PINGs were answered before the disconnect, none after.
    Lines answered = pongs(1, kBatch);
    answered.push_back("QUIT");
    EXPECT_EQ(sentBy(stream), answered);
    EXPECT_EQ(peers.calls.back(), "showFirstRow");
    EXPECT_TRUE(connection.serverPrefix().empty());

    // Another server name, another prefix: the login completes there.
    tree.loadText(std::string("SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%other.example.net\x01") +
                  "6667\x01\x01Net\x01\n");
    connection.ConnectToSelectedServer(hub());
    ASSERT_EQ(lookup.resolve("other.example.net", "192.0.2.9"), 1);
    FakeStreamSocket& other = *sockets.lastStream();
    other.acceptConnection();
    other.feed(":other.example.net 001 alpha :Hi\r\n:other.example.net 376 alpha :End\r\n");
    EXPECT_EQ(status.current(), "Ready.");
    EXPECT_EQ(connection.serverPrefix(), ":other.example.net");
}

// An ERROR line in a burst ends the connection there; lines behind it are not handled.
TEST_F(ConnectionTest, ErrorLineEndsTheBurstItArrivesIn) {
    FakeStreamSocket& server = connectToHub();
    const std::size_t stream = sockets.streamCount() - 1;
    server.acceptConnection();
    server.feed(":irc.example.net 001 alpha :Welcome\r\n");
    sent(server);
    server.feed(
        "PING :1\r\nERROR :Closing Link: alpha (Killed)\r\nPING :2\r\n"
        ":bob!b@h PRIVMSG alpha :hi\r\n");
    EXPECT_EQ(sentBy(stream), (Lines{"PONG :1"}));
    EXPECT_EQ(count(peers.calls, "user :bob!b@h PRIVMSG alpha :hi"), 0u);
    EXPECT_EQ(connection.state(), ConnectionState::Idle);
}

// The server's prefix is a whole word: a user whose nick starts with the server's name is
// a user.
TEST_F(ConnectionTest, ServerPrefixMatchesOnlyTheWholeFirstWord) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    server.feed(":irc 001 alpha :Welcome\r\n");
    server.feed(":ircbot!b@h PRIVMSG alpha :hi\r\n:irc 305 alpha :back\r\n");
    EXPECT_EQ(Lines(peers.calls.end() - 2, peers.calls.end()),
              (Lines{"user :ircbot!b@h PRIVMSG alpha :hi", "reply 305"}));
}

// Two servers of the tree on one host: each recent entry sends its own server's password,
// and an entry whose server is no longer in the tree sends none.
TEST_F(ConnectionTest, RecentEntrySendsThePasswordOfItsOwnServer) {
    tree.loadText(std::string("SERVER LIST\n\tNet\n") +
                  "\t\tFirst\n\t\t\t%irc.example.net\x01"
                  "6667\x01pw-first\x01Net\x01\n" +
                  "\t\tSecond\n\t\t\t%irc.example.net\x01"
                  "6667\x01pw-second\x01Net\x01\n");
    recent.AddRecent("Net - Gone", "irc.example.net", "6667", "");
    recent.AddRecent("Net - First", "irc.example.net", "6667", "");
    recent.AddRecent("Net - Second", "irc.example.net", "6667", "");
    const std::vector<std::pair<std::size_t, std::string>> rows = {
        {0, "PASS pw-second"}, {1, "PASS pw-first"}, {2, "NICK alpha"}};
    for (const auto& [index, first] : rows) {
        connection.connectToRecent(index);
        ASSERT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 1);
        FakeStreamSocket& server = *sockets.lastStream();
        server.acceptConnection();
        const std::vector<std::string> login = sent(server);
        ASSERT_GE(login.size(), 2u);
        EXPECT_EQ(login[1], first) << recent.RecentEntry(index).display;
        connection.Disconnect();
    }
}

}  // namespace
}  // namespace nalvo::test
