#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

const std::string kDisconnected = "Disconnected \u2014 reconnecting\u2026";

/// The user is in #c and #d (joined after it) and chats with bob; the connection drops.
class ReconnectContextTest : public ChatScenario {
  protected:
    ReconnectContextTest() {
        feed(":alpha!al@home JOIN :#d\r\n:irc.example.net 353 alpha = #d :alpha carol");
        other = client->conversations().findchannel("#d");
        other->chatview->setViewSize(4000, 400);
        server->takeWritten();
    }
    /// The countdown runs out and the server answers; caps are offered first when given.
    Strings comeBack(const std::string& caps = {}) {
        fakes.time.advanceSeconds(6);  // the first wait, and a second to spare
        EXPECT_EQ(fakes.hostLookup.resolve("irc.example.net", "192.0.2.7"), 1);
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        if (!caps.empty()) {
            feed(":irc.example.net CAP * LS :" + caps);
            server->takeWritten();
            feed(":irc.example.net CAP alpha NAK :" + caps);
        }
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
        return sentLines();
    }
    Strings rows() const {
        Strings out;
        for (std::size_t i = 0; i < client->conversations().count(); ++i)
            out.push_back(client->conversations().at(i).name);
        return out;
    }
    Tpickeritem* other = nullptr;
};

// A drop the client mends by itself keeps every conversation with its text, the page shown
// and the picker's order; the channels are joined again in their places.
TEST_F(ReconnectContextTest, AnAutomaticReconnectKeepsTheConversationsAndThePageShown) {
    ConversationRegistry& conversations = client->conversations();
    conversations.show(*other);
    const std::uint64_t shown = conversations.picker().shownPane();
    const Strings before = rows();
    const Strings chatBefore = displayLines(*chat->chatview);
    const std::uint64_t ids[] = {channel->id(), other->id(), chat->id()};

    server->closeFromPeer();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(conversations.picker().shownPane(), shown);
    for (const Tpickeritem* record : {channel, other, chat})
        EXPECT_EQ(displayLines(*record->chatview).back(), kDisconnected) << record->name;
    EXPECT_EQ(channel->nicklist->count(), 0u) << "not in the channel until joined again";

    const Strings sent = comeBack();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "JOIN #c,#d"), sent.end());
    feed(
        ":alpha!al@home JOIN :#d\r\n:irc.example.net 353 alpha = #d :alpha carol\r\n"
        ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha @bob\r\n"
        ":bob!bob@h.example PRIVMSG #c :welcome back");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(conversations.findchannel("#c")->id(), ids[0]);
    EXPECT_EQ(conversations.findchannel("#d")->id(), ids[1]);
    EXPECT_EQ(conversations.findprivate("bob")->id(), ids[2]);
    EXPECT_EQ(conversations.picker().shownPane(), shown);
    EXPECT_EQ(channel->nicklist->count(), 2u);
    EXPECT_EQ(displayLines(*channel->chatview).back(), "<bob> welcome back");
    Strings chatNow = chatBefore;
    chatNow.push_back(kDisconnected);
    EXPECT_EQ(displayLines(*chat->chatview), chatNow);
    EXPECT_EQ(sentLines(), (Strings{"MODE #d", "MODE #c"}));
}

// A disconnect the user asks for closes the conversations and shows the first page, also
// while a reconnect waits.
TEST_F(ReconnectContextTest, ADisconnectTheUserAsksForClosesTheConversations) {
    ConversationRegistry& conversations = client->conversations();
    const auto closed = [&] {
        EXPECT_EQ(conversations.findchannel("#c"), nullptr);
        EXPECT_EQ(conversations.findprivate("bob"), nullptr);
        EXPECT_EQ(conversations.picker().shownPane(), conversations.at(0).id());
    };
    conversations.show(*channel);
    client->connection().Disconnect();
    closed();

    client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    server = fakes.sockets.lastStream();
    server->acceptConnection();
    feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
    feed(":alpha!al@home JOIN :#c\r\n:bob!bob@h.example PRIVMSG alpha :hello");
    conversations.show(*conversations.findchannel("#c"));
    server->closeFromPeer();
    ASSERT_NE(conversations.findchannel("#c"), nullptr);
    client->connection().Disconnect();
    closed();
}

// Behind a bouncer the user's other devices share the session: logging in here says only
// the switches that are on, so an away set elsewhere stays.
TEST_F(ReconnectContextTest, BehindABouncerOnlySwitchesThatAreOnAreSent) {
    struct Case {
        std::string caps;
        bool away;
        bool invisible;
        Strings expected;
    };
    const Case cases[] = {
        {"", false, false, {"MODE alpha -i", "AWAY"}},
        {"znc.in/playback", false, false, {}},
        {"soju.im/bouncer-networks", false, false, {}},
        {"znc.in/self-message", true, true, {"MODE alpha +i", "AWAY :gone"}},
    };
    client->settings().messages.away = "gone";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caps);
        client->settings().messages.isAway = c.away;
        client->settings().messages.invisible = c.invisible;
        server->closeFromPeer();
        Strings sent = comeBack(c.caps);
        std::erase_if(sent, [](const std::string& line) {
            return !line.starts_with("MODE alpha") && !line.starts_with("AWAY");
        });
        EXPECT_EQ(sent, c.expected);
    }
}

}  // namespace
}  // namespace nalvo::test
