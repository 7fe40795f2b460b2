#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "integration/inspircd_server.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

std::string logText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One client on two ngircd networks and an InspIRCd (whose case mapping is not ngircd's), each
// opened the way a user does: the first from a link, the others by "/connect" typed in Server
// Msgs. The same channel name on each is a conversation of its own, logged in its own folder.
TEST(NetworksLive, OneClientOnThreeServersKeepsEachNetworksLinesApart) {
    NgircdServer one("irc.one.test", true, "127.0.0.1", "NetOne");
    NgircdServer two("irc.two.test", true, "127.0.0.1", "NetTwo");
    InspircdServer three;
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_TRUE(two.ok()) << two.error();
    ASSERT_TRUE(three.ok()) << three.error();
    LiveClient live;
    live.client->settings().misc.autoLog = true;
    ASSERT_TRUE(live.logIn(one.port()));

    NalvoClient& client = *live.client;
    for (const std::uint16_t port : {two.port(), three.port()}) {
        const std::size_t before = client.networkCount();
        Tpickeritem& serverMessages = *client.conversations().serverMessages();
        live.type(serverMessages, "/connect 127.0.0.1:" + std::to_string(port));
        ASSERT_EQ(client.networkCount(), before + 1);
        ASSERT_TRUE(spinUntil([&] { return client.networkAt(before).connection().isLoggedIn(); }))
            << port;
    }
    // The InspIRCd folds names as rfc1459 does, ngircd as ASCII does.
    EXPECT_TRUE(client.networkAt(2).connection().features().same("#a[1]", "#A{1}"));
    EXPECT_FALSE(client.networkAt(0).connection().features().same("#a[1]", "#A{1}"));

    Tpickeritem* same[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        Network& network = client.networkAt(i);
        network.typed().joinchannel("#Same");
        ASSERT_TRUE(spinUntil([&] { return network.conversations().findchannel("#same"); })) << i;
        same[i] = network.conversations().findchannel("#same");
    }
    EXPECT_NE(same[0], same[1]);
    EXPECT_NE(same[1], same[2]);

    // bob on each server says where he is; each line lands in its own network's pane.
    RawIrcUser bob[3];
    const std::uint16_t ports[3] = {one.port(), two.port(), three.port()};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(bob[i].logIn(ports[i], "bob"));
        bob[i].send("JOIN #Same");
        bob[i].send("PRIVMSG #Same :hello from " + std::to_string(i + 1));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string said = "<bob> hello from " + std::to_string(i + 1);
        ASSERT_TRUE(spinUntil([&] {
            const Strings lines = displayLines(*same[i]->chatview);
            return !lines.empty() && lines.back() == said;
        })) << i;
        for (std::size_t j = 0; j < 3; ++j) {
            if (j == i) continue;
            const Strings lines = displayLines(*same[j]->chatview);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 0) << i << " in " << j;
        }
    }

    // Typed lines go out on the network of the pane they are typed in.
    live.type(*same[1], "answer on two");
    ASSERT_TRUE(bob[1].waitFor("answer on two"));
    EXPECT_EQ(bob[0].received().find("answer on two"), std::string::npos);
    EXPECT_EQ(bob[2].received().find("answer on two"), std::string::npos);

    // Each network's log has its own folder; the first keeps the logs folder itself.
    const std::filesystem::path logs = live.folder.path() / "logs";
    EXPECT_EQ(std::filesystem::path(same[0]->log.logPath()).parent_path(), logs);
    EXPECT_EQ(std::filesystem::path(same[1]->log.logPath()).parent_path(), logs / "NetTwo");
    EXPECT_EQ(std::filesystem::path(same[2]->log.logPath()).parent_path(), logs / "NalvoTest");
    const std::string logOne = same[0]->log.logPath();
    const std::string logTwo = same[1]->log.logPath();

    // Closing the second network leaves the others connected and talking.
    client.closeNetwork(client.networkAt(1).id());
    ASSERT_TRUE(bob[1].waitFor("QUIT"));
    EXPECT_EQ(client.networkCount(), 2u);
    EXPECT_TRUE(client.networkAt(0).connection().isLoggedIn());
    EXPECT_TRUE(client.networkAt(1).connection().isLoggedIn());
    live.type(*client.networkAt(1).conversations().findchannel("#same"), "still on three");
    ASSERT_TRUE(bob[2].waitFor("still on three"));

    EXPECT_NE(logText(logOne).find("<bob> hello from 1"), std::string::npos);
    EXPECT_EQ(logText(logOne).find("hello from 2"), std::string::npos);
    EXPECT_NE(logText(logTwo).find("<bob> hello from 2"), std::string::npos);
}

// A DCC chat offered on the second network runs over a real connection to a user of that
// network, and belongs to it: it is listed in its group and the first network's disconnect
// leaves it running.
TEST(NetworksLive, ADccChatOnTheSecondNetworkRunsAndOutlivesTheFirstsDisconnect) {
    NgircdServer one("irc.one.test", true, "127.0.0.1", "NetOne");
    NgircdServer two("irc.two.test", true, "127.0.0.1", "NetTwo");
    ASSERT_TRUE(one.ok()) << one.error();
    ASSERT_TRUE(two.ok()) << two.error();
    LiveClient alpha("alpha");
    LiveClient beta("beta");
    beta.client->settings().dcc.chatInboundAction = 1;  // Accept without Prompt
    ASSERT_TRUE(alpha.logIn(one.port()));
    ASSERT_TRUE(beta.logIn(two.port()));
    NalvoClient& client = *alpha.client;
    alpha.type(*client.conversations().serverMessages(),
               "/connect 127.0.0.1:" + std::to_string(two.port()));
    ASSERT_EQ(client.networkCount(), 2u);
    Network& second = client.networkAt(1);
    ASSERT_TRUE(spinUntil([&] { return second.connection().isLoggedIn(); }));

    // "/dcc chat" typed in a channel of the second network.
    second.typed().joinchannel("#meet");
    ASSERT_TRUE(spinUntil([&] { return second.conversations().findchannel("#meet"); }));
    alpha.type(*second.conversations().findchannel("#meet"), "/dcc chat beta");
    ASSERT_TRUE(spinUntil([&] {
        const std::vector<DccChatRow> rows = client.dccChats().rows();
        return alpha.dccChat("beta") && beta.dccChat("alpha") && !rows.empty() &&
               rows.back().state == "Connected";
    }));

    EXPECT_EQ(alpha.dccChat("beta")->network, second.id());
    alpha.type(*alpha.dccChat("beta"), "hello from NetTwo");
    EXPECT_TRUE(beta.waitForDccLine("alpha", "<alpha> hello from NetTwo"));

    client.connection().Disconnect();
    ASSERT_NE(alpha.dccChat("beta"), nullptr);
    beta.type(*beta.dccChat("alpha"), "still here");
    EXPECT_TRUE(alpha.waitForDccLine("beta", "<beta> still here"));
}

}  // namespace
}  // namespace nalvo::test
