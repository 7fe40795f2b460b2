#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The client as "alpha" on ngircd, watching, ignoring and being flooded by other users who
// speak raw protocol.
class NotifyAndIgnoreOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(live.logIn(server.port()));
    }
    bool statusShows(const std::string& text) const {
        for (const std::string& notice : live.client->statusLine().notices())
            if (notice == text) return true;
        return false;
    }
    Strings shown(Tpickeritem* record) {
        return record ? displayLines(*record->chatview) : Strings{};
    }

    NgircdServer server;
    LiveClient live;
};

TEST_F(NotifyAndIgnoreOnNgircd, ANotifyEntryGoesOnlineAndOfflineWithTheUser) {
    NotifyList& notify = live.client->notifyList();
    NotifyWatch& watch = live.client->firstNetwork().notifyWatch();
    notify.append("Bob");
    watch.poll();  // nobody yet
    ASSERT_TRUE(spinUntil([&] { return live.client->requests().count() == 0; }));

    auto bob = std::make_unique<RawIrcUser>();
    ASSERT_TRUE(bob->logIn(server.port(), "bob"));
    watch.poll();
    ASSERT_TRUE(spinUntil([&] { return notify.rows()[0].online(); }));
    // The details arrive from the whois asked on arrival.
    ASSERT_TRUE(spinUntil(
        [&] { return notify.rows()[0].column(NotifyColumn::Address) == "~bob@127.0.0.1"; }));
    EXPECT_EQ(notify.rows()[0].column(NotifyColumn::Name), "Other user");
    EXPECT_EQ(notify.rows()[0].column(NotifyColumn::Channels), "None");

    bob->send("QUIT :bye");
    ASSERT_TRUE(bob->waitFor("ERROR"));
    bob.reset();
    watch.poll();
    ASSERT_TRUE(spinUntil([&] { return !notify.rows()[0].online(); }));
    EXPECT_TRUE(statusShows("Bob has Left IRC."));
}

TEST_F(NotifyAndIgnoreOnNgircd, AnIgnoredUsersMessagesAreNotShown) {
    Tpickeritem* channel = live.join("#room");
    ASSERT_NE(channel, nullptr);
    RawIrcUser mallory;
    RawIrcUser bob;
    ASSERT_TRUE(mallory.logIn(server.port(), "mallory"));
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    mallory.send("JOIN #room");
    bob.send("JOIN #room");
    ASSERT_TRUE(bob.waitFor("JOIN"));
    live.client->ignoreList().ignoreadd("MALLORY", "", 0);

    mallory.send("PRIVMSG #room :buy my stuff");
    mallory.send("PRIVMSG alpha :psst");
    mallory.send("NOTICE alpha :psst again");
    // Once the server answers this, it has passed mallory's lines on: bob's come after them.
    mallory.send("PING :sync");
    ASSERT_TRUE(mallory.waitFor("PONG"));
    bob.send("PRIVMSG #room :hello");
    bob.send("PRIVMSG alpha :hi alpha");
    ASSERT_TRUE(
        spinUntil([&] { return live.client->conversations().findprivate("bob") != nullptr; }));
    ASSERT_TRUE(spinUntil(
        [&] { return !shown(channel).empty() && shown(channel).back() == "<bob> hello"; }));
    for (const std::string& line : shown(channel))
        EXPECT_EQ(line.find("buy my stuff"), std::string::npos);
    EXPECT_EQ(live.client->conversations().findprivate("mallory"), nullptr);
}

TEST_F(NotifyAndIgnoreOnNgircd, AFloodingUserIsIgnoredWithTheNotice) {
    Settings& settings = live.client->settings();
    settings.ignore.floodProtection = true;
    settings.ignore.floodLines = 3;
    RawIrcUser flooder;
    ASSERT_TRUE(flooder.logIn(server.port(), "flooder"));
    for (int i = 0; i < 6; ++i)
        flooder.send("PRIVMSG alpha :spam " + std::to_string(i));
    ASSERT_TRUE(spinUntil([&] {
        return statusShows(
            "WARNING!  flooder is Flooding you and has been placed on the Ignore List.");
    }));
    EXPECT_TRUE(live.client->ignoreList().isignored("flooder", ""));
    EXPECT_TRUE(statusShows("Now Ignoring flooder ~flooder@127.0.0.1"));
    // A single nickname in the list: the user keeps it.
    EXPECT_EQ(live.client->connection().currentNickname(), "alpha");
    Tpickeritem* chat = live.client->conversations().findprivate("flooder");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(shown(chat).size(), 3u);
}

}  // namespace
}  // namespace nalvo::test
