/*
 * Checks that NetworkInView takes the window title and the status line's connection text from the
 * network whose conversation was shown last, and that its changed signal fires when either text
 * changes. With one network the caption stands alone and the connection text is empty. A second
 * network opened with openNetwork takes the view at once, because its server messages are shown. A
 * table of steps then drives shows, a login and drops in order, each step starting from the state
 * the one before left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/app/network_in_view.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

// The bare caption. With two networks the title adds " - " and the network's shown name, as the
// steps' title suffixes show.
constexpr const char* kCaption = "NalvoIRC v2.10b3";

class NetworkInViewTest : public ChatScenario {};

// The window title and the status line's network name follow the conversation on show:
// unchanged with one network; with two, the network of the last chat shown, by the name its
// picker row shows, and the state of its connection.
TEST_F(NetworkInViewTest, TheNetworkInViewIsTheOneOfTheChatShownLast) {
    NetworkInView inView(*client);
    int changes = 0;
    // Counts every emission of changed, so each step can tell whether its text changes were
    // announced. watch holds the connection for the whole test body.
    auto watch = inView.changed.connect([&] { ++changes; });
    ConversationRegistry& conversations = client->conversations();
    conversations.show(*channel);
    EXPECT_EQ(inView.windowTitle(), kCaption);
    EXPECT_EQ(inView.connectionText(), "");
    // Showing a chat of the only network changes neither text, so nothing is announced.
    EXPECT_EQ(changes, 0);

    Network& other = client->openNetwork(*parseIrcUrl("irc://irc.other.net:7000"));
    fakes.hostLookup.resolve("irc.other.net", "198.51.100.9");
    FakeStreamSocket* otherServer = fakes.sockets.lastStream();
    otherServer->acceptConnection();
    EXPECT_EQ(&inView.network(), &other) << "its server messages are shown";
    EXPECT_EQ(inView.windowTitle(), std::string(kCaption) + " - irc.other.net");
    // Before its 001 the network has no NETWORK name yet, so the host name is used in both the
    // title and the connection text.
    EXPECT_EQ(inView.connectionText(), "irc.other.net: logging in");
    Tpickeritem* far = nullptr;

    struct Step {
        const char* what;
        std::function<void()> act;
        std::string title;
        std::string connection;
    };
    // The steps run in order and share state. The fourth needs far from the first, and the last
    // two rely on the other network being the one in view.
    const Step steps[] = {
        {"logged in",
         [&] {
             otherServer->feed(
                 ":irc.other.net 001 alpha :Welcome\r\n"
                 ":irc.other.net 005 alpha NETWORK=OtherNet :are supported\r\n"
                 ":irc.other.net 376 alpha :End of MOTD\r\n"
                 ":alpha!al@far JOIN :#far\r\n");
             // far is filled here and read by a later step. If the join opened no channel, far
             // stays null and that step shows nothing.
             far = other.conversations().findchannel("#far");
             EXPECT_NE(far, nullptr);
         },
         " - OtherNet", "OtherNet: connected"},
        {"the settings keep the network", [&] { conversations.show(conversations.at(0)); },
         " - OtherNet", "OtherNet: connected"},
        {"the first network's channel", [&] { conversations.show(*channel); }, " - irc.example.net",
         "irc.example.net: connected"},
        {"the other network's channel",
         [&] {
             // Guarded because far is still null when the first step's expectation failed.
             if (far) conversations.show(*far);
         },
         " - OtherNet", "OtherNet: connected"},
        {"its connection drops", [&] { otherServer->closeFromPeer(); }, " - OtherNet",
         "OtherNet: reconnecting"},
        {"the first network's drop is not its", [&] { server->closeFromPeer(); }, " - OtherNet",
         "OtherNet: reconnecting"},
    };
    for (const Step& step : steps) {
        const int before = changes;
        step.act();
        EXPECT_EQ(inView.windowTitle(), kCaption + step.title) << step.what;
        EXPECT_EQ(inView.connectionText(), step.connection) << step.what;
        // The first step has no previous step, so it always expects an announcement. Later steps
        // compare with the step before: the second repeats the first's texts and must not fire
        // changed.
        const Step* previous = &step == steps ? nullptr : &step - 1;
        const bool same =
            previous && previous->title == step.title && previous->connection == step.connection;
        // changed must fire when a text changed and only then. In the last step the first network
        // drops, but it is not in view, so the texts and the count stay as they were.
        EXPECT_EQ(changes > before, !same) << step.what;
    }
}

// Closing the other network leaves one: the window, which shows the texts as `changed`
// announces them, reads as ever again while the first network stays connected.
TEST_F(NetworkInViewTest, ClosingTheOtherNetworkLeavesTheTitleOfOneNetwork) {
    NetworkInView inView(*client);
    std::string title;
    std::string connection;
    // The handler copies both texts at each announcement. The asserts below therefore check what
    // the last announcement carried, not only what the getters return.
    auto watch = inView.changed.connect([&] {
        title = inView.windowTitle();
        connection = inView.connectionText();
    });
    Network& other = client->openNetwork(*parseIrcUrl("irc://irc.other.net:7000"));
    ASSERT_EQ(&inView.network(), &other);
    // Closing the network in view makes the first network the one in view again.
    client->closeNetwork(other.id());
    EXPECT_EQ(&inView.network(), &client->firstNetwork());
    EXPECT_EQ(title, kCaption);
    EXPECT_EQ(connection, "");
}

}  // namespace
}  // namespace nalvo::test
