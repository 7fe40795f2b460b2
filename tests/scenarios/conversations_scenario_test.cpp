#include <gtest/gtest.h>

#include "core/app/nalvo_client.h"
#include "core/chat/chat_test_support.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The whole client on fakes: the server's lines reach the conversations through the
// connection and the client's own wiring.
class ClientConversationsTest : public ::testing::Test {
  protected:
    ClientConversationsTest() {
        writeBytes(folder / "nalvo.ini",
                   "[USER]\nnicks=alpha\nlastnick=alpha\n[MISC]\nautolog=1\n"
                   "[DESKTOP]\ntimestamps=0\ntimestampsinlogs=0\n");
        writeBytes(folder / "nlvsrvs.txt",
                   "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
                   "6667\x01\x01Net\x01\n\t\t\t$\x01\n");
        client.startUp();
        client.conversations().serverMessages()->chatview->setViewSize(2000, 500);
    }

    FakeStreamSocket& logIn() {
        const ServerNode& hub = *client.serverTree().root().children[0]->children[0];
        client.connection().ConnectToSelectedServer(hub);
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        FakeStreamSocket& server = *fakes.sockets.lastStream();
        server.acceptConnection();
        server.feed(
            ":irc.example.net NOTICE AUTH :*** Looking up your hostname\r\n"
            ":irc.example.net 001 alpha :Welcome to Net alpha\r\n"
            ":irc.example.net 002 alpha :Your host is irc.example.net\r\n"
            ":irc.example.net 375 alpha :- irc.example.net Message of the Day -\r\n"
            ":irc.example.net 372 alpha :- Be nice\r\n"
            ":irc.example.net 376 alpha :End of /MOTD command.\r\n"
            ":irc.example.net 401 alpha nobody :No such nick\r\n"
            ":irc.example.net NOTICE alpha :Server going down soon\r\n");
        return server;
    }

    TempFolder folder;
    FakePlatform fakes;
    NalvoClient client{fakes.platform, folder.path()};
};

TEST_F(ClientConversationsTest, LoginRepliesAndNoticesReachServerMessages) {
    ConversationRegistry& conversations = client.conversations();
    ASSERT_EQ(conversations.count(), 6u);
    logIn();
    // The first numeric names the nickname and is not shown; 376 completes the login.
    EXPECT_EQ(
        displayLines(*conversations.serverMessages()->chatview),
        (Strings{"*** Looking up your hostname", "Your host is irc.example.net",
                 "- irc.example.net Message of the Day -", "- Be nice", "Server going down soon"}));
    EXPECT_TRUE(conversations.serverMessages()->newtext);
}

TEST_F(ClientConversationsTest, TeardownClosesTheChannelsAndShowsTheFirstRow) {
    ConversationRegistry& conversations = client.conversations();
    FakeStreamSocket& server = logIn();
    conversations.openchannel("#a");
    conversations.openchannel("#b");
    conversations.openprivate("bob", "");
    conversations.picker().leftClick(4);
    server.takeWritten();
    conversations.picker().leftClick(4, true);  // the user leaves #b
    EXPECT_EQ(server.takeWritten(), "PART :#b\r\n");
    EXPECT_EQ(conversations.at(3).pickerstate, RowState::Shown);  // #a, the row above

    // A drop the client does not mend by itself (an automatic reconnect keeps them).
    client.settings().connection.reconnect = false;
    server.feed("ERROR :Closing Link\r\n");
    EXPECT_EQ(conversations.count(), 6u);
    EXPECT_TRUE(conversations.serverMessages()->chatview->words().empty());
    EXPECT_EQ(conversations.at(0).pickerstate, RowState::Shown);
    EXPECT_EQ(conversations.picker().shownPane(), conversations.at(0).id());
    EXPECT_NE(readBytes(folder / "logs" / "#a.txt").find("Log Terminated."), std::string::npos);

    client.shutDown();
    EXPECT_EQ(conversations.count(), 0u);
}

}  // namespace
}  // namespace nalvo::test
