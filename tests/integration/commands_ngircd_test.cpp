/*
 * Drives the full client, logged in as alpha, against a real ngircd, with bob as a raw socket user
 * in the same channel. Each test types a slash command or calls a request method, then checks the
 * exact lines the channel view shows or the raw lines bob receives. bob answers CTCP queries by
 * hand by sending NOTICE replies. Checking that the request count is back to zero confirms that
 * each request the client opened was closed by its reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The whole client as "alpha" in "#cmd" (its operator) and bob, a scripted raw user, beside it.
class CommandsOnNgircd : public ::testing::Test {
  protected:
    // alpha joins "#cmd" before bob, so alpha holds operator there. The last wait makes every test
    // start with bob already in the nick list.
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(live.logIn(server.port()));
        channel = live.join("#cmd");
        ASSERT_NE(channel, nullptr);
        ASSERT_TRUE(bob.logIn(server.port(), "bob"));
        bob.send("JOIN #cmd");
        ASSERT_TRUE(spinUntil([&] { return channel->nicklist->find("bob") >= 0; }));
    }

    Strings shown() const { return displayLines(*channel->chatview); }
    bool showsLine(const std::string& text) const {
        const Strings lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    /// Waits until the channel shows a line starting with prefix; returns that line.
    std::string waitForLineStarting(const std::string& prefix) {
        std::string found;
        // Keeps the last matching line found on each pass. If the wait times out, the result stays
        // empty, which is what callers test for.
        spinUntil([&] {
            for (const std::string& line : shown())
                if (line.starts_with(prefix)) found = line;
            return !found.empty();
        });
        return found;
    }

    NgircdServer server;
    LiveClient live;
    RawIrcUser bob;
    Tpickeritem* channel = nullptr;
};

TEST_F(CommandsOnNgircd, WhoisShowsThePlainUser) {
    live.type(*channel, "/whois bob");
    // Thirty-one stars match only a full separator row, not the header, whose eight stars are
    // followed by spaces.
    ASSERT_FALSE(waitForLineStarting("*******************************").empty());
    const Strings lines = shown();
    const auto first =
        std::find(lines.begin(), lines.end(), "********  Who Is Response For bob  ********");
    ASSERT_NE(first, lines.end());
    const Strings answer(first, lines.end());
    ASSERT_GE(answer.size(), 5u);
    // The user part may or may not carry a "~", depending on whether the server confirmed the
    // ident.
    EXPECT_TRUE(answer[1].starts_with("*** bob is ~bob@") ||
                answer[1].starts_with("*** bob is bob@"))
        << answer[1];
    EXPECT_EQ(answer[2], "*** bob's Name is Other user.");
    EXPECT_TRUE(answer[3].starts_with("*** bob is connected to irc.nalvo.test :")) << answer[3];
    EXPECT_EQ(live.client->requests().count(), 0u);
}

TEST_F(CommandsOnNgircd, VersionAndPingAreAnsweredByTheUser) {
    live.type(*channel, "/version bob");
    // Waits until bob has actually received the CTCP, so the reply answers a request the client
    // has open.
    ASSERT_TRUE(bob.waitFor("\x01VERSION\x01"));
    bob.send("NOTICE alpha :\x01VERSION OtherClient 3.1\x01");
    EXPECT_EQ(waitForLineStarting("*** bob is using"), "*** bob is using OtherClient 3.1");

    bob.forget();
    live.type(*channel, "/ping bob");
    ASSERT_TRUE(bob.waitFor("\x01PING "));
    const std::string& got = bob.received();
    const std::size_t at = got.find("\x01PING ");
    // Skips the six characters of "\x01PING " and takes the text up to the closing \x01. For
    // "\x01PING 123\x01", at + 6 points at "1", and the length is 3.
    const std::string token = got.substr(at + 6, got.find('\x01', at + 1) - at - 6);
    bob.send("NOTICE alpha :\x01PING " + token + "\x01");
    const std::string line = waitForLineStarting("*** bob Ping is ");
    // The round trip can straddle a second boundary, so either count is accepted.
    EXPECT_TRUE(line == "*** bob Ping is 0 secs." || line == "*** bob Ping is 1 secs.") << line;
}

TEST_F(CommandsOnNgircd, NamesOfAChannelNotJoinedAndDnsOfALocalUser) {
    bob.send("JOIN #other");
    // 366 ends bob's join, so #other already lists bob as its operator when alpha asks.
    ASSERT_TRUE(bob.waitFor("366"));
    live.type(*channel, "/names #other");
    EXPECT_TRUE(spinUntil([&] { return showsLine("--- End of Names List."); }));
    EXPECT_TRUE(showsLine("--- Names list for #other..."));
    EXPECT_TRUE(showsLine("- @bob"));

    live.type(*channel, "/dns bob");
    // Checked at once, without waiting, because the "Finding" line appears as soon as the command
    // is typed.
    EXPECT_TRUE(showsLine("- Finding IP Address for bob..."));
    EXPECT_EQ(waitForLineStarting("- bob is at "), "- bob is at 127.0.0.1");
}

TEST_F(CommandsOnNgircd, KickBanBansTheHostAndKicks) {
    bob.forget();
    // The whois reply supplies bob's host, which the client turns into a "*!*@host" ban followed
    // by a kick. forget() clears bob's buffer first, so the waits below see only the new lines.
    live.client->requests().requestwhois("bob", RequestPurpose::Kickban, channel);
    ASSERT_TRUE(bob.waitFor(" KICK #cmd bob"));
    EXPECT_NE(bob.received().find(" MODE #cmd +b *!*@"), std::string::npos) << bob.received();
    EXPECT_TRUE(spinUntil([&] { return channel->nicklist->find("bob") < 0; }));
}

TEST_F(CommandsOnNgircd, BanListWindowListsABanAndUnbansIt) {
    live.type(*channel, "/mode #cmd +b *!*@banned.example");
    ASSERT_TRUE(bob.waitFor("+b *!*@banned.example"));
    // The next unban prompt answers with this mask, so the window should send "-b" for it.
    live.prompts.unbanAnswers = {{"*!*@banned.example"}};
    bob.forget();
    live.client->requests().requestbanlist("#cmd", channel);
    // The request is registered before MODE is sent, so the ban list reply goes to it and opens
    // the window.
    live.client->connection().SendLine("MODE #cmd b");
    ASSERT_TRUE(bob.waitFor("-b *!*@banned.example"));
    ASSERT_EQ(live.prompts.banLists.size(), 1u);
    EXPECT_EQ(live.prompts.banLists[0], Strings{"*!*@banned.example"});
    EXPECT_EQ(live.prompts.shown.back().title, "Ban List for #cmd");
    EXPECT_EQ(live.client->requests().count(), 0u);
}

}  // namespace
}  // namespace nalvo::test
