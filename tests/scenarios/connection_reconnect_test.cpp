#include "core/net/reconnect_countdown.h"
#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

// A connection logged in to the hub (ports 6667,7000) on the given stream.
class ReconnectTest : public ConnectionTest {
  protected:
    FakeStreamSocket& logIn() {
        FakeStreamSocket& server = connectToHub();
        server.acceptConnection();
        server.feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
        sent(server);
        return server;
    }
    /// Lets the countdown run out and answers the lookup it starts; the new stream.
    FakeStreamSocket& waitForAttempt(int seconds) {
        time.advanceSeconds(seconds - 1);
        EXPECT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 0);
        time.advanceSeconds(1);
        EXPECT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 1);
        return *sockets.lastStream();
    }
};

TEST(ReconnectDelay, DoublesFromFiveSecondsToFiveMinutesWithAFifthOfJitter) {
    const struct {
        int attempt;
        double jitter;
        int seconds;
    } cases[] = {{0, 0.0, 5},    {1, 0.0, 10}, {2, 0.0, 20},  {5, 0.0, 160}, {6, 0.0, 300},
                 {40, 0.0, 300}, {0, 1.0, 6},  {6, 1.0, 360}, {3, 0.5, 44}};
    for (const auto& c : cases)
        EXPECT_EQ(reconnectDelaySeconds(c.attempt, c.jitter), c.seconds)
            << c.attempt << " " << c.jitter;
}

// The server goes away: the status line counts down, the port that worked is tried first,
// then the list is walked with ever longer waits; once back, the channels that were open
// are joined again, those with keys first.
TEST_F(ReconnectTest, ADroppedConnectionComesBackAndRejoinsItsChannels) {
    FakeStreamSocket& first = logIn();
    connection.SendLine("JOIN #k secret");
    peers.channels = {{"#a", ""}, {"#k", ""}, {"#m", "fromMode"}};
    first.closeFromPeer();

    EXPECT_EQ(status.current(), "Reconnecting to irc.example.net in 5 seconds... (attempt 1)");
    EXPECT_TRUE(connection.canDisconnect());
    time.advanceSeconds(1);
    EXPECT_EQ(status.current(), "Reconnecting to irc.example.net in 4 seconds... (attempt 1)");
    EXPECT_TRUE(statusShows("Disconnected."));

    FakeStreamSocket& second = waitForAttempt(4);
    EXPECT_EQ(connection.port(), 6667);
    second.failConnection();
    EXPECT_EQ(status.current(), "Reconnecting to irc.example.net in 10 seconds... (attempt 2)");
    FakeStreamSocket& third = waitForAttempt(10);
    EXPECT_EQ(connection.port(), 7000);
    third.failConnection();
    FakeStreamSocket& fourth = waitForAttempt(20);
    EXPECT_EQ(connection.port(), 6667);

    fourth.acceptConnection();
    fourth.feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
    const Lines lines = sent(fourth);
    EXPECT_EQ(lines.back(), "JOIN #k,#m,#a secret,fromMode");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lines.back()), 1);

    // The next drop starts again at the shortest wait.
    peers.channels.clear();
    fourth.closeFromPeer();
    EXPECT_EQ(status.current(), "Reconnecting to irc.example.net in 5 seconds... (attempt 1)");
}

// Disconnect during the wait stops it for good; so does a drop that the user caused with a
// QUIT of their own, and a connection that never got through reconnects not at all.
TEST_F(ReconnectTest, TheUserEndsReconnecting) {
    logIn().closeFromPeer();
    ASSERT_TRUE(connection.reconnectPending());
    const std::size_t streams = sockets.streamCount();
    connection.Disconnect();
    EXPECT_EQ(status.current(), "Reconnecting cancelled.");
    EXPECT_FALSE(connection.canDisconnect());
    time.advanceSeconds(600);
    EXPECT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 0);
    EXPECT_EQ(sockets.streamCount(), streams);

    FakeStreamSocket& quitting = logIn();
    connection.SendLine("QUIT :bye");
    quitting.feed("ERROR :Closing Link: alpha (Quit: bye)\r\n");
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_FALSE(connection.reconnectPending());

    FakeStreamSocket& refused = connectToHub();
    refused.failConnection();
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_FALSE(connection.reconnectPending());

    // Switched off, a drop is only a drop.
    settings.connection.reconnect = false;
    logIn().closeFromPeer();
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_FALSE(connection.reconnectPending());
}

// A KILL of one's own nick ends the connection on the user's word like a QUIT; one of another
// nick, or one without a nick (the server refuses it), leaves reconnecting on. The command word
// and the nick are read whatever their case and the blanks around them.
TEST_F(ReconnectTest, AKillOfOnesOwnNickEndsReconnecting) {
    const struct {
        const char* line;
        bool ends;
    } cases[] = {{"kill", false},         {"KILL alpha", true},        {"KILL other", false},
                 {"kill  ", false},       {"kill   ALPHA  :go", true}, {"kill :alpha", true},
                 {"killer alpha", false}, {"KILL alphabet", false}};
    for (const auto& c : cases) {
        FakeStreamSocket& server = logIn();
        connection.SendLine(c.line);
        server.feed("ERROR :Closing Link: alpha (Killed)\r\n");
        EXPECT_EQ(connection.reconnectPending(), !c.ends) << c.line;
        connection.Disconnect();
    }
}

// A server that accepts and then says nothing: after a minute of silence the client asks with
// a PING of its own, and when nothing at all comes for the time-out it gives up and reconnects.
TEST_F(ReconnectTest, ASilentServerIsFoundDeadThroughTheClientsOwnPing) {
    FakeStreamSocket& server = logIn();
    time.advanceSeconds(55);
    server.feed(":bob!b@h PRIVMSG alpha :still here\r\n");
    time.advanceSeconds(55);
    EXPECT_TRUE(sent(server).empty());
    time.advanceSeconds(10);
    EXPECT_EQ(sent(server), (Lines{"PING :irc.example.net"}));
    time.advanceSeconds(170);
    EXPECT_EQ(connection.state(), ConnectionState::LoggedIn);
    EXPECT_TRUE(sent(server).empty());
    time.advanceSeconds(5);
    EXPECT_TRUE(statusShows("No answer from the server for 240 seconds (Ping timeout)."));
    EXPECT_EQ(connection.state(), ConnectionState::Idle);
    EXPECT_TRUE(connection.reconnectPending());

    // The time-out is a setting.
    connection.Disconnect();
    settings.connection.pingTimeoutSeconds = 90;
    logIn();
    time.advanceSeconds(95);
    EXPECT_TRUE(statusShows("No answer from the server for 90 seconds (Ping timeout)."));
}

}  // namespace
}  // namespace nalvo::test
