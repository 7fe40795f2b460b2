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
    Tpickeritem* channel(const std::string& name) {
        return live.client->conversations().findchannel(name);
    }
    Strings shown(const std::string& name) {
        Tpickeritem* record = channel(name);
        return record ? displayLines(*record->chatview) : Strings{};
    }
    Strings nicks(const std::string& name) {
        Strings items;
        if (Tpickeritem* record = channel(name))
            for (std::size_t i = 0; i < record->nicklist->count(); ++i)
                items.push_back(record->nicklist->shownText(i));
        return items;
    }
    bool waitForLine(const std::string& name, const std::string& text) {
        return spinUntil([&] {
            const Strings lines = shown(name);
            return !lines.empty() && lines.back() == text;
        });
    }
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
    ASSERT_TRUE(spinUntil([&] { return nicks("#d") == Strings{"@alpha"}; }));
    RawIrcUser bob;
    RawIrcUser carol;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    ASSERT_TRUE(carol.logIn(server.port(), "carol"));
    bob.send("JOIN #d");
    carol.send("JOIN #d");
    ASSERT_TRUE(spinUntil([&] { return nicks("#d").size() == 3; }));

    send("MODE #d +hv bob carol");
    ASSERT_TRUE(waitForLine("#d", "*** alpha has given carol Voice."))
        << testing::PrintToString(shown("#d"));
    EXPECT_EQ(nicks("#d"), (Strings{"@alpha", "%bob", "+carol"}));
    EXPECT_EQ(shown("#d").end()[-2], "*** alpha has given bob Half-Ops.");

    send("MODE #d +eo *!*@x carol");
    ASSERT_TRUE(waitForLine("#d", "*** alpha has given carol Ops."))
        << testing::PrintToString(shown("#d"));
    EXPECT_EQ(nicks("#d"), (Strings{"@alpha", "@carol", "%bob"}));

    send("MODE #d +q bob");
    ASSERT_TRUE(waitForLine("#d", "*** alpha has given bob Owner."))
        << testing::PrintToString(shown("#d"));
    send("MODE #d +a carol");
    ASSERT_TRUE(waitForLine("#d", "*** alpha has given carol Admin."))
        << testing::PrintToString(shown("#d"));
    EXPECT_EQ(nicks("#d"), (Strings{"~bob", "&carol", "@alpha"}));

    // Joined again, the names reply gives each member's rank by the same symbols.
    live.client->commands().leave(*channel("#d"));
    send("JOIN #d");
    ASSERT_TRUE(spinUntil([&] { return nicks("#d").size() == 3; }))
        << testing::PrintToString(nicks("#d"));
    EXPECT_EQ(nicks("#d"), (Strings{"~bob", "&carol", "alpha"}));
}

TEST_F(ServerFeaturesOnNgircd, MessagesToALocalChannelShowInIt) {
    send("JOIN &loc");
    ASSERT_TRUE(spinUntil([&] { return nicks("&loc") == Strings{"@alpha"}; }));
    RawIrcUser bob;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    bob.send("JOIN &loc");
    ASSERT_TRUE(waitForLine("&loc", "*** bob (~bob@127.0.0.1) has Joined the Channel."));
    bob.send("PRIVMSG &loc :local news");
    ASSERT_TRUE(waitForLine("&loc", "<bob> local news"));
    EXPECT_EQ(live.client->conversations().findprivate("bob"), nullptr);
    EXPECT_EQ(nicks("&loc"), (Strings{"@alpha", "bob"}));

    Tpickeritem& loc = *channel("&loc");
    live.type(loc, "hello locals");
    ASSERT_TRUE(bob.waitFor("PRIVMSG &loc :hello locals"));
}

}  // namespace
}  // namespace nalvo::test
