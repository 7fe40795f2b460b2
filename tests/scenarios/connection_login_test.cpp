#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ConnectionTest, LogsInToReadyAndRunsItsLoginChores) {
    FakeStreamSocket& server = connectToHub();
    EXPECT_TRUE(statusShows("Looking up Net - Hub..."));
    EXPECT_TRUE(statusShows("Attempting to Connect to irc.example.net on Port 6667"));
    EXPECT_FALSE(connection.canConnect());
    EXPECT_TRUE(connection.canDisconnect());
    EXPECT_FALSE(connection.rawInputEnabled());

    server.acceptConnection();
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(connection.rawInputEnabled());
    EXPECT_EQ(status.current(), "Connected - Logging In...");
    // An empty password sends no PASS line; the e-mail setting gives the user name.
    EXPECT_EQ(sent(server), (Lines{"CAP LS 302", "NICK alpha", "USER al empty empty :Al Pha"}));

    server.feed(":irc.example.net NOTICE AUTH :*** Checking\r\n");
    server.feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 375 alpha :- MOTD\r\n");
    EXPECT_EQ(connection.serverPrefix(), ":irc.example.net");
    EXPECT_TRUE(statusShows("You are now alpha."));
    server.feed(":irc.example.net 376 alpha :End of MOTD\r\n");
    EXPECT_EQ(status.current(), "Ready.");
    EXPECT_TRUE(connection.isLoggedIn());
    EXPECT_EQ(connection.port(), 6667 + kLoggedInPortMarker);
    EXPECT_EQ(sent(server), (Lines{"MODE alpha -i", "AWAY"}));
    EXPECT_EQ(peers.calls, (Lines{"openIdent", "server *** Checking", "reply 375",
                                  "event You Connecting to Server", "startLag", "run /join #a",
                                  "run /join #b"}));
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent.RecentEntry(0).display, "Net - Hub");
    EXPECT_EQ(recent.RecentEntry(0).port, "6667");

    // A login completed on this host is retried on the port that worked.
    connection.Disconnect();
    connection.ConnectToSelectedServer(hub());
    lookup.resolve("irc.example.net", "192.0.2.7");
    EXPECT_EQ(status.current(), "Attempting to Connect to irc.example.net on Port 6667");
}

TEST_F(ConnectionTest, AnswersPingInEveryShape) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    sent(server);
    server.feed("PI");
    EXPECT_TRUE(sent(server).empty());
    server.feed("NG :abc\r\nPING tok\r\n:irc.example.net PING :srv\r\n");
    EXPECT_EQ(sent(server), (Lines{"PONG :abc", "PONG tok", "PONG :srv"}));
    // A token never brings a CTCP delimiter back: NAT helpers would take it for a DCC offer.
    server.feed(
        "PING :\x01"
        "DCC SEND x 3221225991 1060 1\x01\r\n:irc.example.net PING \x01"
        "DCC\r\n");
    EXPECT_EQ(sent(server), (Lines{"PONG :DCC SEND x 3221225991 1060 1", "PONG DCC"}));
}

TEST_F(ConnectionTest, ErrorLineShowsTheTextFromItsBracketAndTearsDown) {
    settings.connection.reconnect = false;
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    server.feed("ERROR :Closing Link: alpha[host] (Ping timeout)\r\nPING :late\r\n");
    EXPECT_TRUE(statusShows("(Ping timeout)"));
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(connection.canConnect());
    EXPECT_EQ(peers.calls.back(), "showFirstRow");

    FakeStreamSocket& again = connectToHub();
    again.acceptConnection();
    again.feed("ERROR :Closing Link\r\n");
    EXPECT_TRUE(statusShows("Closing Link"));
}

TEST_F(ConnectionTest, RefusedNicknamesWalkTheListThenGiveUp) {
    settings.user.lastNick = "beta";
    connection.loadNickname();
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    sent(server);
    server.feed(":irc.example.net 433 * beta :Nickname is already in use\r\n");
    EXPECT_EQ(status.current(), "beta is already in use, trying gamma instead...");
    server.feed(":irc.example.net 433 * gamma :Nickname is already in use\r\n");
    EXPECT_EQ(status.current(), "gamma is already in use, trying alpha instead...");
    EXPECT_EQ(sent(server), (Lines{"NICK gamma", "NICK alpha"}));
    server.feed(":irc.example.net 432 * alpha :Erroneous nickname\r\n");
    EXPECT_TRUE(statusShows(
        "All your Nicknames are in use by other users.  Please create a new Nickname."));
    EXPECT_FALSE(connection.isConnected());
}

// A user who never chose a nickname (the welcome cancelled) still shows the fresh install's
// placeholder, but the server is given the nickname made from the login name.
TEST_F(ConnectionTest, ThePlaceholderNicknameIsNeverSent) {
    settings.user = Settings{}.user;
    connection.loadNickname();
    connection.setFallbackNickname("alice");
    EXPECT_EQ(connection.currentNickname(), "Yournick");
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    const Lines login = sent(server);
    ASSERT_GE(login.size(), 2u);
    EXPECT_EQ(login[1], "NICK alice");
    EXPECT_EQ(connection.currentNickname(), "alice");
    server.feed(":irc.example.net 433 * alice :Nickname is already in use\r\n");
    // The refusal may end the attempt and release the stream: read what it carried by index.
    for (const std::string& line : sentBy(0))
        EXPECT_EQ(line.find("Yournick"), std::string::npos) << line;
}

TEST_F(ConnectionTest, NicknameRefusedAfterTheFirstLine) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    server.feed(":irc.example.net NOTICE AUTH :hello\r\n:irc.example.net 001 alpha :Hi\r\n");
    sent(server);
    server.feed(":irc.example.net 433 alpha beta :in use\r\n");
    EXPECT_EQ(status.current(), "beta is already in use, trying gamma instead...");
    EXPECT_EQ(connection.currentNickname(), "gamma");
    server.feed(":irc.example.net 001 gamma :Welcome\r\n:irc.example.net 376 gamma :End\r\n");
    server.feed(":irc.example.net 433 gamma delta :in use\r\n");
    EXPECT_EQ(status.current(), "ERROR: delta is already in use.");
    server.feed(":irc.example.net 432 gamma b@d :Erroneous\r\n:irc.example.net 433 gamma\r\n");
    EXPECT_EQ(status.current(), "ERROR: b@d cannot be used as a Nickname.");
}

// Found by fuzzing: a welcome naming the user with control bytes made the client send that
// name back in its NICK after login.
TEST_F(ConnectionTest, AWelcomeNickWithControlBytesIsNotTaken) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    sent(server);
    server.feed(std::string(":irc.example.net 001 a\x01"
                            "DCC\x09X :Welcome\r\n") +
                ":irc.example.net 376 other :End\r\n");
    EXPECT_EQ(connection.currentNickname(), "alpha");
    EXPECT_EQ(status.current(), "Ready.");
    const std::vector<std::string> lines = sent(server);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NICK alpha"), lines.end());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('\x01'), std::string::npos) << line;
}

TEST_F(ConnectionTest, TimesOutAfterSixtySecondsWithoutAConnection) {
    connectToHub();
    time.advanceSeconds(59);
    EXPECT_FALSE(statusShows("Connection Timeout - Can't find Server"));
    time.advanceSeconds(1);
    EXPECT_TRUE(statusShows("Connection Timeout - Can't find Server"));
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_TRUE(connection.canConnect());
}

TEST_F(ConnectionTest, RefusedConnectAndUnknownHostRestoreTheButtons) {
    FakeStreamSocket& server = connectToHub();
    server.failConnection(ECONNREFUSED);
    EXPECT_TRUE(statusShows("Error 111 (Connection refused) connecting"));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(connection.canConnect());

    connection.ConnectToSelectedServer(hub());
    lookup.fail("irc.example.net");
    EXPECT_EQ(status.current(), "Can't find irc.example.net. Check Server Info and try again.");
    EXPECT_TRUE(connection.canConnect());
    EXPECT_FALSE(connection.canDisconnect());
}

TEST_F(ConnectionTest, LookupAnsweredAfterDisconnectIsIgnored) {
    connection.ConnectToSelectedServer(hub());
    connection.Disconnect();
    const std::size_t streams = sockets.streamCount();
    lookup.resolve("irc.example.net", "192.0.2.7");
    EXPECT_EQ(sockets.streamCount(), streams);
    EXPECT_EQ(status.current(), "Disconnected.");
}

TEST_F(ConnectionTest, InvalidPortListIsRefusedBeforeAnyLookup) {
    ServerRecord record = tree.record(hub());
    record.ports = "6667;7000";
    connection.ConnectToSelectedServer(record, "Net - Hub");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "You have specified an invalid Port: 6667;7000");
    EXPECT_EQ(lookup.pendingCount(), 0u);
    EXPECT_TRUE(connection.canConnect());
}

TEST_F(ConnectionTest, RecentConnectionSendsOnlyItsOwnServersPassword) {
    ServerRecord secret = tree.record(hub());
    secret.password = "hubsecret";
    tree.setRecord(const_cast<ServerNode&>(hub()), secret);
    recent.AddRecent("Other - Elsewhere", "other.example.net", "6667", "");
    recent.AddRecent("Net - Hub", "irc.example.net", "+6697", "");

    connection.ConnectToSelectedServer(hub());  // the tree's server sets its password...
    lookup.resolve("irc.example.net", "192.0.2.7");
    connection.Disconnect();

    connection.connectToRecent(1);  // ...which must not go to another server
    lookup.resolve("other.example.net", "192.0.2.8");
    FakeStreamSocket* other = sockets.lastStream();
    other->acceptConnection();
    EXPECT_EQ(sent(*other)[1], "NICK alpha");
    connection.Disconnect();

    connection.connectToRecent(0);
    lookup.resolve("irc.example.net", "192.0.2.7");
    FakeStreamSocket* hubAgain = sockets.lastStream();
    EXPECT_TRUE(hubAgain->tls().enabled);
    EXPECT_EQ(hubAgain->tls().verifyName, "irc.example.net");
    hubAgain->acceptConnection();
    EXPECT_EQ(sent(*hubAgain)[1], "PASS hubsecret");
}

TEST_F(ConnectionTest, LinesNeverCarryLineBreaksAndLongTextIsSplit) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    time.advanceSeconds(10);  // a full bucket: the four lines leave at once
    sent(server);
    connection.SendLine("PRIVMSG #c :one\r\nQUIT :gotcha");
    connection.SendLine("PRIVMSG #c :" + std::string(500, 'x'));
    const Lines lines = sent(server);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "PRIVMSG #c :one  QUIT :gotcha");
    EXPECT_EQ(lines[3], "PRIVMSG #c :" + std::string(80, 'x'));
}

// A read that arrives while a burst waits for its next turn is handled after the burst.
TEST_F(ConnectionTest, BytesArrivingWhileABurstWaitsAreTakenInOrder) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    sent(server);
    server.feed(pingBurst());
    EXPECT_EQ(sent(server), pongs(1, kBatch));
    server.feed("PING :later\r\n");
    time.advance(0);
    Lines rest = pongs(kBatch + 1, kBurst);
    rest.push_back("PONG :later");
    EXPECT_EQ(sent(server), rest);
}

TEST_F(ConnectionTest, UserLinesGoToTheMessageHandler) {
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    server.feed(":irc.example.net 001 alpha :Welcome\r\n");
    server.feed(":bob!b@h PRIVMSG alpha :hi\r\n");
    EXPECT_EQ(peers.calls.back(), "user :bob!b@h PRIVMSG alpha :hi");
}

TEST_F(ConnectionTest, NicknameChangesWhileDisconnectedAndConnected) {
    connection.ChangeNickname("gamma");
    EXPECT_EQ(connection.currentNickname(), "gamma");
    EXPECT_EQ(settings.user.lastNick, "gamma");
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    sent(server);
    connection.ChangeNickname("delta");
    EXPECT_EQ(sent(server), (Lines{"NICK delta"}));
    EXPECT_EQ(status.current(), "Trying to your change Nickname to delta.");
    EXPECT_EQ(connection.currentNickname(), "gamma");  // until the server confirms
    connection.setInvisible(true);
    EXPECT_EQ(sent(server), (Lines{"MODE gamma +i"}));
}

}  // namespace
}  // namespace nalvo::test

namespace nalvo::test {
namespace {

// The peer's close arrives while the end of a burst waits for its turn: its last lines (the
// reason of the ERROR) are still shown, then the connection ends.
TEST_F(ConnectionTest, ServerClosingDuringTheLineLoopStillShowsItsLastLines) {
    settings.connection.reconnect = false;
    FakeStreamSocket& server = connectToHub();
    server.acceptConnection();
    server.feed(pingBurst() +
                ":irc.example.net 305 alpha :back\r\nERROR :Closing Link: alpha (Quit: bye)\r\n");
    server.closeFromPeer();
    EXPECT_TRUE(connection.isConnected());
    time.advance(0);
    EXPECT_TRUE(statusShows("(Quit: bye)"));
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_FALSE(connection.isConnected());
}

}  // namespace
}  // namespace nalvo::test

namespace nalvo::test {
namespace {

TEST_F(ConnectionTest, SecureAddressConnectsWithTlsAndJoinsItsChannelOnceLoggedIn) {
    connection.connectToUrl(*parseIrcUrl("ircs://irc.example.net/nalvo"));
    lookup.resolve("irc.example.net", "192.0.2.7");
    FakeStreamSocket& server = *sockets.lastStream();
    EXPECT_TRUE(server.tls().enabled);
    EXPECT_TRUE(statusShows("Attempting to Connect to irc.example.net on Port 6697 (TLS)"));
    server.acceptConnection();
    server.feed(":irc.example.net 001 alpha :Hi\r\n:irc.example.net 376 alpha :End\r\n");
    const Lines lines = sent(server);
    EXPECT_EQ(lines.back(), "JOIN #nalvo");
}

TEST_F(ConnectionTest, FailedCertificateCheckIsShownAndTornDown) {
    connection.connectToUrl(*parseIrcUrl("ircs://irc.example.net"));
    lookup.resolve("irc.example.net", "192.0.2.7");
    sockets.lastStream()->failConnection(
        0, "TLS certificate verification failed: The host name did not match");
    EXPECT_TRUE(statusShows(
        "Error (TLS certificate verification failed: The host name did not match) connecting"));
    EXPECT_EQ(status.current(), "Disconnected.");
    EXPECT_TRUE(connection.canConnect());
}

}  // namespace
}  // namespace nalvo::test
