#include "core/chat/chat_test_support.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Every hand-off of the composed client reaches the subsystem it belongs to: a line through
// each path, and what the user then sees or the server gets.
class ClientWiringTest : public ClientScenario {
  protected:
    Strings sentLines() {
        Strings lines;
        const std::string bytes = server->takeWritten();
        for (std::size_t start = 0; start < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", start);
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    Tpickeritem& serverMsgs() { return *client->conversations().serverMessages(); }
    void type(Tpickeritem& record, const std::string& text) {
        client->typed().sendtyped(record, record.classCode, text);
    }
};

TEST_F(ClientWiringTest, EveryHandOffReachesItsSubsystem) {
    // The login reached the lag timer and the ident responder.
    EXPECT_TRUE(client->lagTimer().isRunning());
    EXPECT_EQ(fakes.sockets.listenerCount(), 1u);

    // Connection → server messages, numeric replies and the message handler.
    feed(":irc.example.net NOTICE alpha :*** Notice from the server");
    EXPECT_EQ(lastLine(serverMsgs()), "*** Notice from the server");
    feed(":irc.example.net 301 alpha bob :gone fishing");
    EXPECT_EQ(status(), "bob is AWAY (gone fishing)");
    feed(":bob!b@h PRIVMSG alpha :hi");
    Tpickeritem* chat = client->conversations().findprivate("bob");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(lastLine(*chat), "<bob> hi");

    // Typed text → command interpreter → the session; numeric → the request replies → the
    // host lookup.
    type(*chat, "/dns bob");
    EXPECT_EQ(sentLines(), Strings{"USERHOST bob"});
    feed(":irc.example.net 302 alpha :bob=+b@bob.example");
    EXPECT_EQ(fakes.hostLookup.pendingCount(), 1u);

    // Message handler → pending requests: a CTCP answer completes the user's question.
    type(*chat, "/version bob");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG bob :\x01VERSION\x01"});
    feed(":bob!b@h NOTICE alpha :\x01VERSION Other 1.0\x01");
    EXPECT_EQ(lastLine(*chat), "*** bob is using Other 1.0");

    // Numeric replies → the message handler (channel modes of 324) once the channel is open.
    feed(":alpha!al@home JOIN :#c");
    sentLines();
    feed(":irc.example.net 324 alpha #c +m");
    Tpickeritem* channel = client->conversations().findchannel("#c");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->moderated);

    // Teardown → conversations, lag timer and ident responder.
    client->connection().Disconnect();
    EXPECT_EQ(client->conversations().findchannel("#c"), nullptr);
    EXPECT_EQ(client->conversations().findprivate("bob"), nullptr);
    EXPECT_FALSE(client->lagTimer().isRunning());
    EXPECT_EQ(fakes.sockets.listener(0), nullptr);
}

}  // namespace
}  // namespace nalvo::test
