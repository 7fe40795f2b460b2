/*
 * Runs the chat client against a private ngircd server to check that announced ranks, mode
 * parameters and channel types are handled. Mode changes sent as raw lines must reach the nick
 * list and the channel text, and a channel of the & type must carry messages both ways. SetUp logs
 * the client in as alpha. Each test then drives other users through RawIrcUser connections and
 * waits with spinUntil or waitForLine for the client to catch up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// ngircd announces five ranks (~ & @ % +), the channel types # & + and list modes b e I: the
// client lists, ranks and routes by what it announced.
class ServerFeaturesOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(live.logIn(server.port()));
    }
    // Writes a raw line straight to the connection, so the server, not the client's command
    // handling, decides what comes back.
    void send(const std::string& line) { live.client->connection().SendLine(line); }

    NgircdServer server;
    LiveClient live;
};

TEST_F(ServerFeaturesOnNgircd, AllFiveRanksAndModeParametersReachTheNickList) {
    bool named = false;
    for (const std::string& notice : live.client->statusLine().notices())
        named = named || notice == "Connected to the NalvoTest network.";
    EXPECT_TRUE(named);

    send(std::string("OPER ") + NgircdServer::kOperName + " " + NgircdServer::kOperPassword);
    send("JOIN #d");
    // alpha is the first to join, so the server gives it ops.
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#d") == Strings{"@alpha"}; }));
    RawIrcUser bob;
    RawIrcUser carol;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    ASSERT_TRUE(carol.logIn(server.port(), "carol"));
    bob.send("JOIN #d");
    carol.send("JOIN #d");
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#d").size() == 3; }));

    // The wait is for carol's message, the later of the two. The check below then expects bob's
    // line just before it, so the changes must show in the order the mode string gave them.
    send("MODE #d +hv bob carol");
    ASSERT_TRUE(live.waitForLine("#d", "*** alpha has given carol Voice."))
        << testing::PrintToString(live.shown("#d"));
    EXPECT_EQ(live.nicks("#d"), (Strings{"@alpha", "%bob", "+carol"}));
    EXPECT_EQ(live.shown("#d").end()[-2], "*** alpha has given bob Half-Ops.");

    // +e takes a mask as its parameter, so carol must be taken as the parameter of +o. The list
    // then orders the two ops by name, ahead of the half-op.
    send("MODE #d +eo *!*@x carol");
    ASSERT_TRUE(live.waitForLine("#d", "*** alpha has given carol Ops."))
        << testing::PrintToString(live.shown("#d"));
    EXPECT_EQ(live.nicks("#d"), (Strings{"@alpha", "@carol", "%bob"}));

    send("MODE #d +q bob");
    ASSERT_TRUE(live.waitForLine("#d", "*** alpha has given bob Owner."))
        << testing::PrintToString(live.shown("#d"));
    send("MODE #d +a carol");
    ASSERT_TRUE(live.waitForLine("#d", "*** alpha has given carol Admin."))
        << testing::PrintToString(live.shown("#d"));
    EXPECT_EQ(live.nicks("#d"), (Strings{"~bob", "&carol", "@alpha"}));

    // Joined again, the names reply gives each member's rank by the same symbols.
    live.client->commands().leave(*live.channel("#d"));
    send("JOIN #d");
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#d").size() == 3; }))
        << testing::PrintToString(live.nicks("#d"));
    // alpha rejoins a channel the others still hold, so it comes back without a rank.
    EXPECT_EQ(live.nicks("#d"), (Strings{"~bob", "&carol", "alpha"}));
}

TEST_F(ServerFeaturesOnNgircd, MessagesToALocalChannelShowInIt) {
    send("JOIN &loc");
    ASSERT_TRUE(spinUntil([&] { return live.nicks("&loc") == Strings{"@alpha"}; }));
    RawIrcUser bob;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    bob.send("JOIN &loc");
    ASSERT_TRUE(live.waitForLine("&loc", "*** bob (~bob@127.0.0.1) has Joined the Channel."));
    bob.send("PRIVMSG &loc :local news");
    ASSERT_TRUE(live.waitForLine("&loc", "<bob> local news"));
    // A message to the channel must not open a private conversation with its sender.
    EXPECT_EQ(live.client->conversations().findprivate("bob"), nullptr);
    EXPECT_EQ(live.nicks("&loc"), (Strings{"@alpha", "bob"}));

    Tpickeritem& loc = *live.channel("&loc");
    live.type(loc, "hello locals");
    ASSERT_TRUE(bob.waitFor("PRIVMSG &loc :hello locals"));
}

}  // namespace
}  // namespace nalvo::test
