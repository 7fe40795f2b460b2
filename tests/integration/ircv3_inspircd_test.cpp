#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/chat/chat_test_support.h"
#include "core/chat/nick_details_text.h"
#include "core/net/cap_negotiation.h"
#include "integration/inspircd_server.h"
#include "integration/live_client.h"
#include "integration/spin_loop.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

std::size_t countOf(const Strings& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

Strings nicks(const Tpickeritem& channel) {
    Strings out;
    for (std::size_t i = 0; i < channel.nicklist->count(); ++i)
        out.push_back(channel.nicklist->itemText(i));
    return out;
}

TEST(Ircv3Inspircd, NegotiatesItsCapabilitiesAndShowsTheServersCopyOfOwnTextOnce) {
    InspircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveClient alpha;
    LiveClient bob("bob");
    ASSERT_TRUE(alpha.logIn(server.port()));
    EXPECT_EQ(alpha.client->statusLine().current(), "Ready.");
    const CapNegotiation& caps = alpha.client->connection().capabilities();
    for (const char* cap : {"multi-prefix", "userhost-in-names", "away-notify", "account-notify",
                            "extended-join", "chghost", "invite-notify", "server-time",
                            "message-tags", "batch", "echo-message", "cap-notify"})
        EXPECT_TRUE(caps.enabled(cap)) << cap;

    Tpickeritem* channel = alpha.join("#v3");
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(bob.logIn(server.port()));
    Tpickeritem* bobs = bob.join("#v3");
    ASSERT_NE(bobs, nullptr);
    // bob's extended JOIN, and the NAMES reply with every prefix and address, list plain nicks.
    ASSERT_TRUE(spinUntil([&] {
        return nicks(*channel) == Strings{"aalpha", "cbob"};
    })) << testing::PrintToString(nicks(*channel));
    EXPECT_EQ(nicks(*bobs), (Strings{"aalpha", "cbob"}));

    alpha.type(*channel, "hello from alpha");
    ASSERT_TRUE(spinUntil([&] {
        return countOf(displayLines(*channel->chatview), "<alpha> hello from alpha") == 1;
    }));
    ASSERT_TRUE(spinUntil(
        [&] { return countOf(displayLines(*bobs->chatview), "<alpha> hello from alpha") == 1; }));
    spinFor(200);
    EXPECT_EQ(countOf(displayLines(*channel->chatview), "<alpha> hello from alpha"), 1u);
    // A fresh line carries the server's time, which is now: no time in front of it.
    EXPECT_EQ(displayLines(*channel->chatview).back(), "<alpha> hello from alpha");
}

// bob marks himself a bot; alpha's join asks the server (WHOX) who is in the channel, and
// alpha's nick list learns bob's real name, address and bot mode from the answer without
// showing it. bob's new real name reaches the list too, and a whois tells he is a bot.
TEST(Ircv3Inspircd, TheJoinsWhoAndSetnameFillTheNickListsDetails) {
    InspircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveClient alpha;
    LiveClient bob("bob");
    ASSERT_TRUE(bob.logIn(server.port()));
    Tpickeritem* bobs = bob.join("#who");
    ASSERT_NE(bobs, nullptr);
    bob.client->commands().runcommand(bobs, ConversationClass::Channel, "#who",
                                      "/quote MODE bob +B");
    ASSERT_TRUE(alpha.logIn(server.port()));
    ASSERT_TRUE(alpha.client->connection().features().whox());
    Tpickeritem* channel = alpha.join("#who");
    ASSERT_NE(channel, nullptr);
    const auto details = [&] {
        const int row = channel->nicklist->find("bob");
        return row < 0 ? std::string()
                       : nickDetailsText(*channel->nicklist, static_cast<std::size_t>(row));
    };
    ASSERT_TRUE(spinUntil([&] { return details().ends_with("\nBot"); })) << details();
    EXPECT_TRUE(details().starts_with("bob\nReal name: Test User\n")) << details();
    EXPECT_NE(details().find("@127.0.0.1"), std::string::npos) << details();
    // The server's own text for the end of a WHO, and what the answers say, show nowhere.
    spinFor(200);
    std::string serverText;
    for (const std::string& piece :
         displayLines(*alpha.client->conversations().serverMessages()->chatview))
        serverText += piece;
    EXPECT_EQ(serverText.find("End of /WHO"), std::string::npos) << serverText;
    EXPECT_EQ(serverText.find("Test User"), std::string::npos) << serverText;

    ASSERT_TRUE(bob.client->connection().capabilityEnabled("setname"));
    bob.client->commands().runcommand(bobs, ConversationClass::Channel, "#who",
                                      "/setname Robot Bob");
    ASSERT_TRUE(spinUntil([&] { return details().starts_with("bob\nReal name: Robot Bob\n"); }))
        << details();
    alpha.client->commands().runcommand(channel, ConversationClass::Channel, "#who", "/whois bob");
    EXPECT_TRUE(alpha.waitForLine("#who", "*******************************"));
    const std::vector<std::string> lines = alpha.shown("#who");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** bob is a Bot."), lines.end());
}

// The server watches alpha's notify list (MONITOR): bob's login and quit reach alpha without
// waiting for a poll.
TEST(Ircv3Inspircd, TheServerTellsOfANotifyUserArrivingAndLeaving) {
    InspircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveClient alpha;
    const NotifyList& notify = alpha.client->notifyList();
    alpha.client->notifyList().append("bob");
    ASSERT_TRUE(alpha.logIn(server.port()));
    EXPECT_GT(alpha.client->connection().features().monitorLimit(), 0u);
    const auto told = [&](const std::string& text) {
        const auto& notices = alpha.client->statusLine().notices();
        return std::count(notices.begin(), notices.end(), text) == 1;
    };

    auto bob = std::make_unique<LiveClient>("bob");
    ASSERT_TRUE(bob->logIn(server.port()));
    ASSERT_TRUE(spinUntil([&] { return notify.rows()[0].online(); }));
    // Had bob been quicker than alpha's list, he was there already.
    EXPECT_TRUE(told("bob has joined IRC.") || told("bob is on IRC."));
    bob.reset();
    ASSERT_TRUE(spinUntil([&] { return !notify.rows()[0].online(); }));
    EXPECT_TRUE(told("bob has Left IRC."));
}

TEST(Ircv3Inspircd, AServerWithoutCapLogsInAsBefore) {
    InspircdServer server(false);
    ASSERT_TRUE(server.ok()) << server.error();
    LiveClient alpha;
    ASSERT_TRUE(alpha.logIn(server.port()));
    EXPECT_EQ(alpha.client->statusLine().current(), "Ready.");
    EXPECT_TRUE(alpha.client->connection().capabilities().enabledCaps().empty());
    Tpickeritem* channel = alpha.join("#plain");
    ASSERT_NE(channel, nullptr);
    alpha.type(*channel, "local echo");
    EXPECT_EQ(displayLines(*channel->chatview).back(), "<alpha> local echo");
}

}  // namespace
}  // namespace nalvo::test
