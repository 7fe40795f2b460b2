#include <gtest/gtest.h>

#include <algorithm>

#include "core/chat/chat_test_support.h"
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
