#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/network_actions.h"
#include "core/app/network_in_view.h"
#include "core/settings/server_tree.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

/// Logged in to irc.example.net with "#c" joined; the server list holds "Home"
/// (irc.home.example); the window's controls act through NetworkActions.
class NetworkActionsTest : public ChatScenario {
  protected:
    NetworkActionsTest() {
        client->serverTree().loadText(
            "SERVER LIST\n\tNets\n\t\tHome\n\t\t\t%irc.home.example\x01"
            "6667\x01\x01\x01\n\t\t\t$\x01\n");
        home = client->serverTree().nodeAt(2);
    }
    /// "/connect" typed in Server Msgs.: OtherNet, logged in; its server messages are shown.
    Network& openOtherNet() {
        Tpickeritem& messages = *client->conversations().serverMessages();
        client->typed().sendtyped(messages, messages.classCode, "/connect irc.other.net:7000");
        fakes.hostLookup.resolve("irc.other.net", "198.51.100.9");
        other = fakes.sockets.lastStream();
        other->acceptConnection();
        other->feed(
            ":irc.other.net 001 alpha :Welcome\r\n"
            ":irc.other.net 005 alpha NETWORK=OtherNet :are supported\r\n"
            ":irc.other.net 376 alpha :End of MOTD\r\n");
        fakes.sockets.takeWrittenBy(other);
        return client->networkAt(1);
    }
    std::vector<std::string> shown(const std::string& kind) const {
        std::vector<std::string> texts;
        for (const RecordingPrompts::Shown& prompt : fakes.prompts.shown)
            if (prompt.kind == kind) texts.push_back(prompt.text);
        return texts;
    }

    NetworkInView inView{*client};
    NetworkActions actions{*client, inView, fakes.prompts};
    const ServerNode* home = nullptr;
    FakeStreamSocket* other = nullptr;
};

// A control+click on a further network's server row closes the network once the user says
// Yes; No leaves it connected. The first network is never offered to close.
TEST_F(NetworkActionsTest, AControlClickClosesAFurtherNetworkAfterAsking) {
    Network& otherNet = openOtherNet();
    const NetworkId id = otherNet.id();
    ConversationRegistry& conversations = client->conversations();
    PickerState& picker = conversations.picker();
    const auto row = [&] {
        return static_cast<std::size_t>(conversations.indexOf(*conversations.serverMessages(id)));
    };
    fakes.prompts.confirmAnswers = {false, true};
    picker.leftClick(row(), true);
    EXPECT_EQ(
        shown("confirm"),
        (std::vector<std::string>{"Close OtherNet? Its conversations end and it disconnects."}));
    EXPECT_EQ(fakes.sockets.takeWrittenBy(other), "");
    EXPECT_NE(client->findNetwork(id), nullptr);

    picker.leftClick(row(), true);
    EXPECT_EQ(fakes.sockets.takeWrittenBy(other).rfind("QUIT", 0), 0u);
    EXPECT_EQ(conversations.serverMessages(id), nullptr);
    fakes.time.advance(1);
    EXPECT_EQ(client->networkCount(), 1u);

    actions.closeNetwork(kFirstNetwork);
    picker.leftClick(
        static_cast<std::size_t>(conversations.indexOf(*conversations.serverMessages())), true);
    EXPECT_EQ(shown("confirm").size(), 2u) << "nothing asked for the first network";
    EXPECT_TRUE(client->connection().isLoggedIn());
}

// The server list's Connect: an idle network in view connects at once; one in use asks, and
// each answer does what it says to the network in view and no other.
TEST_F(NetworkActionsTest, ConnectingAServerWhileTheNetworkInViewIsInUseAsksWhereTo) {
    struct Case {
        const char* what;
        int answer;
        std::size_t networks;
        bool firstQuits;
    };
    for (const Case& c : {Case{"closed without an answer", -1, 1, false},
                          Case{"cancelled", 2, 1, false}, Case{"replaced", 1, 1, true}}) {
        fakes.prompts.choiceAnswers = {c.answer};
        sentLines();
        actions.connectToServer(*home);
        const std::vector<std::string> lines = sentLines();
        EXPECT_EQ(!lines.empty() && lines.front().starts_with("QUIT"), c.firstQuits) << c.what;
        EXPECT_EQ(client->networkCount(), c.networks) << c.what;
        EXPECT_EQ(fakes.hostLookup.resolve("irc.home.example", "192.0.2.20"), c.firstQuits ? 1 : 0)
            << c.what;
    }
    EXPECT_EQ(shown("choose"),
              std::vector<std::string>(3,
                                       "irc.example.net is in use. Connect to Nets - Home in a "
                                       "new network, or replace irc.example.net?"));
    EXPECT_EQ(fakes.prompts.choiceButtons.front(),
              (std::vector<std::string>{"Connect in a new network", "Replace", "Cancel"}));

    // Connecting (the replacement above) is in use too: a new network leaves it as it is.
    FakeStreamSocket* replacing = fakes.sockets.lastStream();
    fakes.prompts.choiceAnswers = {0};
    actions.connectToServer(*home);
    ASSERT_EQ(client->networkCount(), 2u);
    Network& opened = client->networkAt(1);
    EXPECT_EQ(&inView.network(), &opened) << "its server messages are shown";
    EXPECT_EQ(client->conversations().serverMessages(opened.id())->name, "irc.home.example");
    EXPECT_EQ(fakes.hostLookup.resolve("irc.home.example", "192.0.2.20"), 1);
    EXPECT_EQ(fakes.sockets.takeWrittenBy(replacing), "");
    EXPECT_FALSE(client->connection().canConnect());

    // The network in view idle again: it connects without a question.
    opened.connection().Disconnect();
    const std::size_t asked = fakes.prompts.shown.size();
    actions.connectToServer(*home);
    EXPECT_EQ(fakes.prompts.shown.size(), asked);
    EXPECT_EQ(fakes.hostLookup.resolve("irc.home.example", "192.0.2.20"), 1);
    EXPECT_EQ(client->networkCount(), 2u);
    EXPECT_FALSE(opened.connection().canConnect());
}

}  // namespace
}  // namespace nalvo::test
