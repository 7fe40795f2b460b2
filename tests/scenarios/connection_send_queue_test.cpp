#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

class SendQueueTest : public ConnectionTest {
  protected:
    SendQueueTest() {
        server = &connectToHub();
        server->acceptConnection();
        server->feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
        sent(*server);
        // The login's lines spent tokens; ten quiet seconds fill the bucket again.
        time.advanceSeconds(10);
        EXPECT_TRUE(sent(*server).empty());
    }
    FakeStreamSocket* server = nullptr;
};

// Forty lines: five leave at once, then one every two seconds; the server's PING is answered
// at once all the same, and QUIT goes before what still waits.
TEST_F(SendQueueTest, LinesLeaveAtTheBucketsPaceAndPongOvertakesThem) {
    for (int i = 1; i <= 40; ++i)
        connection.SendLine("PRIVMSG #c :line " + std::to_string(i));
    Lines out = sent(*server);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out.back(), "PRIVMSG #c :line 5");
    EXPECT_EQ(connection.queuedLines(), 35u);

    time.advance(1999);
    EXPECT_TRUE(sent(*server).empty());
    time.advance(1);
    EXPECT_EQ(sent(*server), (Lines{"PRIVMSG #c :line 6"}));

    server->feed("PING :lag\r\n");
    EXPECT_EQ(sent(*server), (Lines{"PONG :lag"}));

    time.advanceSeconds(20);
    out = sent(*server);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out.front(), "PRIVMSG #c :line 7");
    EXPECT_EQ(connection.queuedLines(), 24u);

    // All forty arrive in order within 2 s * 35 of the first.
    server->feed(":irc.example.net NOTICE alpha :still there\r\n");
    time.advanceSeconds(48);
    out = sent(*server);
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(out.back(), "PRIVMSG #c :line 40");
    EXPECT_EQ(connection.queuedLines(), 0u);
}

TEST_F(SendQueueTest, WaitingLinesCanBeCancelledAndTheDisconnectDropsThem) {
    for (int i = 1; i <= 12; ++i)
        connection.SendLine("PRIVMSG #c :line " + std::to_string(i));
    sent(*server);
    EXPECT_EQ(connection.cancelQueuedLines(), 7u);
    EXPECT_EQ(status.current(), "7 lines were not sent.");
    time.advanceSeconds(30);
    EXPECT_TRUE(sent(*server).empty());

    for (int i = 1; i <= 12; ++i)
        connection.SendLine("PRIVMSG #c :again " + std::to_string(i));
    const std::size_t stream = sockets.streamCount() - 1;
    connection.Disconnect();
    time.advanceSeconds(30);
    const Lines out = lines(sockets.writtenBy(stream));
    EXPECT_EQ(out.back(), "QUIT");
    // The burst went out; the seven still waiting never did.
    EXPECT_EQ(std::count_if(out.begin(), out.end(),
                            [](const std::string& l) { return l.find("again") != l.npos; }),
              5);
    EXPECT_EQ(connection.queuedLines(), 0u);
}

// A pace of 0 ms is no pace: every line leaves at once, as before the queue existed.
TEST_F(SendQueueTest, AnIntervalOfZeroSendsEverythingAtOnce) {
    connection.Disconnect();
    settings.connection.queueIntervalMs = 0;
    FakeStreamSocket& fresh = connectToHub();
    fresh.acceptConnection();
    for (int i = 1; i <= 40; ++i)
        connection.SendLine("PRIVMSG #c :line " + std::to_string(i));
    EXPECT_EQ(sent(fresh).size(), 43u);  // CAP LS, NICK, USER, then the forty
}

}  // namespace
}  // namespace nalvo::test
