#include <gtest/gtest.h>

#include "core/app/nalvo_client.h"
#include "core/chat/chat_test_support.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The whole client on fakes: other users' lines travel from the socket through the
// connection and the client's wiring to the conversations.
TEST(ClientMessagesTest, OtherUsersLinesReachTheirConversations) {
    TempFolder folder;
    FakePlatform fakes;
    writeBytes(folder / "nlvsrvs.txt",
               "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
               "6667\x01\x01Net\x01\n\t\t\t$\x01\n");
    writeBytes(folder / "nalvo.ini",
               "[USER]\nnicks=alpha\nlastnick=alpha\n[DESKTOP]\ntimestamps=0\n");
    NalvoClient client(fakes.platform, folder.path());
    client.startUp();
    client.connection().ConnectToSelectedServer(
        *client.serverTree().root().children[0]->children[0]);
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    FakeStreamSocket& server = *fakes.sockets.lastStream();
    server.acceptConnection();
    server.feed(
        ":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n"
        ":alpha!al@home JOIN :#c\r\n:bob!b@h JOIN :#c\r\n"
        ":bob!b@h PRIVMSG alpha :hi there\r\n:bob!b@h PRIVMSG alpha :again\r\n");

    ConversationRegistry& conversations = client.conversations();
    Tpickeritem* channel = conversations.findchannel("#c");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->nicklist->itemText(0), "cbob");
    EXPECT_NE(server.takeWritten().find("MODE #c\r\n"), std::string::npos);
    // Private messages open one chat with the sender and keep going there.
    Tpickeritem* chat = conversations.findprivate("bob");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->address, "b@h");
    chat->chatview->setViewSize(2000, 400);
    EXPECT_EQ(displayLines(*chat->chatview), (Strings{"<bob> hi there", "<bob> again"}));
    EXPECT_EQ(conversations.count(), 8u);
}

}  // namespace
}  // namespace nalvo::test
