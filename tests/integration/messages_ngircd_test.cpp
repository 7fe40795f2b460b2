/*
 * Drives the whole client, logged in as "alpha" on a real ngircd, against other users who speak
 * raw protocol over their own sockets, and checks what the client's panes, nick lists and channel
 * records end up showing. Before each test the fixture has the server running and the client
 * logged in, and user() logs a raw user in and hands it back so a send can follow at once. Every
 * test sends lines and then spins the Qt event loop until the expected line or state appears, so
 * the pace comes from the server's replies, not from fixed waits.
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

// The client as "alpha" and other users speaking raw protocol on one ngircd.
class MessagesOnNgircd : public ::testing::Test {
  protected:
    // ASSERT here ends the test before its body when the server failed to start or the login never
    // completed; the dump lists the client's status notices to show why.
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(live.logIn(server.port())) << statusDump();
    }

    // Collects every status-line notice, indented and one per line, for failure messages.
    std::string statusDump() const {
        std::string all;
        for (const std::string& notice : live.client->statusLine().notices())
            all += "  " + notice + "\n";
        return all;
    }
    // EXPECT rather than ASSERT, since gtest's ASSERT only works in functions returning void; a
    // failed login still returns the user, and the test's later waits then fail.
    RawIrcUser& user(RawIrcUser& raw, const std::string& nick) {
        EXPECT_TRUE(raw.logIn(server.port(), nick));
        return raw;
    }

    // Declared before live, so the server starts before the client and is destroyed after it.
    NgircdServer server;
    LiveClient live;
};

TEST_F(MessagesOnNgircd, OtherUsersComingGoingAndRenamingShowInEveryChannel) {
    // One JOIN naming three channels must open three conversations.
    live.client->connection().SendLine("JOIN #a,#b,#c");
    ASSERT_TRUE(
        spinUntil([&] { return live.channel("#a") && live.channel("#b") && live.channel("#c"); }));
    // The NAMES reply lists the user, who created the channel, as its operator.
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#c") == Strings{"@alpha"}; }));
    // The "@" on the client's own nick in the NAMES reply also sets its own rank in the channel
    // record.
    EXPECT_EQ(live.channel("#c")->mystatus, MyStatus::Op);
    RawIrcUser bob;
    RawIrcUser dave;
    user(bob, "bob").send("JOIN #a,#b,#c");
    user(dave, "dave").send("JOIN #a,#b,#c");
    // The nick list puts ranks first: ops, then voiced, then the rest, as the "+carol" before
    // "bob" below also shows.
    ASSERT_TRUE(spinUntil([&] {
        return live.nicks("#c") == Strings{"@alpha", "bob", "dave"};
    })) << testing::PrintToString(live.nicks("#c"));
    // The user's own join told the channel's topic and who was there, once.
    EXPECT_EQ(live.shown("#a"),
              (Strings{"*** No topic is set.", "*** 1 user: 1 op, 0 voiced, 0 others",
                       "*** bob (~bob@127.0.0.1) has Joined the Channel.",
                       "*** dave (~dave@127.0.0.1) has Joined the Channel."}));

    // bob leaves only #c, so his rename below must show in #a and #b but not in #c, whose newest
    // line stays the part.
    bob.send("PART #c :enough");
    ASSERT_TRUE(live.waitForLine("#c", "*** bob has Left the Channel."));
    EXPECT_EQ(live.nicks("#c"), (Strings{"@alpha", "dave"}));

    bob.send("NICK bobby");
    ASSERT_TRUE(live.waitForLine("#b", "*** bob is now bobby."));
    EXPECT_EQ(live.shown("#a").back(), "*** bob is now bobby.");
    EXPECT_EQ(live.shown("#c").back(), "*** bob has Left the Channel.");
    EXPECT_EQ(live.nicks("#a"), (Strings{"@alpha", "bobby", "dave"}));

    // The server sends one QUIT, and the client shows it in each channel dave was in.
    dave.send("QUIT :off to bed");
    for (const char* name : {"#a", "#b", "#c"}) {
        ASSERT_TRUE(spinUntil([&] {
            return live.shown(name).back().find("dave has Quit") != std::string::npos;
        })) << name;
        EXPECT_EQ(live.shown(name).back(), "*** dave has Quit IRC (\"off to bed\")") << name;
        // #c already lost bob to the part, so only alpha is left there.
        EXPECT_EQ(live.nicks(name),
                  (name == std::string("#c") ? Strings{"@alpha"} : Strings{"@alpha", "bobby"}))
            << name;
    }
}

TEST_F(MessagesOnNgircd, TopicKickModesAndActionsShowTheirTextsAndRanks) {
    live.client->connection().SendLine("JOIN #a");
    ASSERT_TRUE(spinUntil([&] { return live.channel("#a") != nullptr; }));
    RawIrcUser bob;
    RawIrcUser carol;
    user(bob, "bob").send("JOIN #a");
    user(carol, "carol").send("JOIN #a");
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#a").size() == 3; }));

    // Voicing carol moves her ahead of bob in the list.
    live.client->connection().SendLine("MODE #a +v carol");
    ASSERT_TRUE(live.waitForLine("#a", "*** alpha has given carol Voice."));
    EXPECT_EQ(live.nicks("#a"), (Strings{"@alpha", "+carol", "bob"}));
    // One MODE line with three changes takes its arguments in order: bob for +o, carol for -v and
    // 25 for +l; the wait is on limitset, the change the line ends with.
    live.client->connection().SendLine("MODE #a +o-v+l bob carol 25");
    ASSERT_TRUE(spinUntil([&] { return live.channel("#a")->limitset; }))
        << testing::PrintToString(live.shown("#a"));
    EXPECT_EQ(live.nicks("#a"), (Strings{"@alpha", "@bob", "carol"}));
    EXPECT_EQ(live.channel("#a")->userlimit, 25);
    // -l takes no argument, so "secret" goes to +k.
    live.client->connection().SendLine("MODE #a -l+k secret");
    ASSERT_TRUE(live.waitForLine("#a", "*** alpha has set Channel Password to secret."))
        << testing::PrintToString(live.shown("#a"));
    EXPECT_FALSE(live.channel("#a")->limitset);
    EXPECT_EQ(live.channel("#a")->channelkey, "secret");
    const Strings lines = live.shown("#a");
    // The last five lines are the five mode changes, one line each, in the order they were sent.
    const Strings modeLines(lines.end() - 5, lines.end());
    EXPECT_EQ(modeLines, (Strings{"*** alpha has given bob Ops.", "*** alpha has De-Voiced carol.",
                                  "*** alpha has set Channel User Limit to 25.",
                                  "*** alpha has removed Channel User Limit.",
                                  "*** alpha has set Channel Password to secret."}));

    // \x02 is the bold formatting code; neither the shown line nor the title keeps it.
    bob.send("TOPIC #a :fresh \x02topic");
    ASSERT_TRUE(live.waitForLine("#a", "TOPIC by bob: fresh topic"));
    EXPECT_EQ(live.channel("#a")->title, "#a: fresh topic");

    // The literal is split because A is a hex digit: "\x01ACTION" in one literal would read as a
    // longer escape.
    bob.send(
        "PRIVMSG #a :\x01"
        "ACTION waves\x01");
    ASSERT_TRUE(live.waitForLine("#a", "*bob waves"));
    bob.send("PRIVMSG #a :hello all");
    ASSERT_TRUE(live.waitForLine("#a", "<bob> hello all"));

    bob.send("KICK #a carol :too loud");
    ASSERT_TRUE(live.waitForLine("#a", "*** carol has been Kicked by bob (too loud)"));
    EXPECT_EQ(live.nicks("#a"), (Strings{"@alpha", "@bob"}));
    carol.send("JOIN #a secret");  // the key set above
    ASSERT_TRUE(spinUntil([&] { return live.nicks("#a").size() == 3; }));
    bob.send("KICK #a carol");  // the server gives the kicker's nick as the reason
    // When the reason is the kicker's own nick, the line ends with a period and shows no reason.
    ASSERT_TRUE(live.waitForLine("#a", "*** carol has been Kicked by bob."))
        << testing::PrintToString(live.shown("#a"));
    EXPECT_EQ(live.nicks("#a"), (Strings{"@alpha", "@bob"}));

    // Kicking the client itself closes the channel's conversation and reports the kick on the
    // status line.
    bob.send("KICK #a alpha :out");
    ASSERT_TRUE(spinUntil([&] { return live.channel("#a") == nullptr; }));
    EXPECT_EQ(live.client->statusLine().notices().back(), "You were Kicked from #a by bob (out).");
}

TEST_F(MessagesOnNgircd, CtcpRequestsAreAnsweredAndPrivateMessagesOpenAChat) {
    RawIrcUser bob;
    user(bob, "bob");
    // The version text is set while answering VERSION is still off.
    live.client->settings().messages.version = "NalvoIRC test";
    bob.send("PRIVMSG alpha :\x01VERSION\x01");  // switched off: no answer
    bob.send("PRIVMSG alpha :\x01TIME\x01");
    // bob sent VERSION before TIME, so once the TIME reply arrives the VERSION request has been
    // handled and no reply to it can still be on its way.
    ASSERT_TRUE(bob.waitFor("\x01TIME "));
    EXPECT_EQ(bob.received().find("VERSION"), std::string::npos);
    EXPECT_NE(bob.received().find(":alpha!~tester@127.0.0.1 NOTICE bob :\x01TIME "),
              std::string::npos)
        << bob.received();

    live.client->settings().messages.answerVersion = true;
    // Clears what was received so far, so the next wait only matches the answer to the request
    // sent after it.
    bob.forget();
    bob.send("PRIVMSG alpha :\x01VERSION\x01");
    ASSERT_TRUE(bob.waitFor("NOTICE bob :\x01VERSION NalvoIRC test\x01\r\n")) << bob.received();

    // Split for the same hex-digit reason. The reply echoes everything after PING up to the last
    // \x01, with the inner \x01 dropped, so the embedded DCC SEND is only echoed and does not
    // count as a request of its own.
    bob.send(
        "PRIVMSG alpha :\x01PING 1234567 \x01"
        "DCC SEND x 1 2 3\x01");
    ASSERT_TRUE(bob.waitFor("NOTICE bob :\x01PING 1234567 DCC SEND x 1 2 3\x01\r\n"))
        << bob.received();

    bob.send("PRIVMSG alpha :hi there");
    ASSERT_TRUE(
        spinUntil([&] { return live.client->conversations().findprivate("bob") != nullptr; }));
    Tpickeritem& privateChat = *live.client->conversations().findprivate("bob");
    EXPECT_EQ(privateChat.title, "Private Chat with bob");
    // The conversation can open before its line is shown, so the check waits for words.
    ASSERT_TRUE(spinUntil([&] { return !privateChat.chatview->words().empty(); }));
    EXPECT_EQ(displayLines(*privateChat.chatview), Strings{"<bob> hi there"});
}

}  // namespace
}  // namespace nalvo::test
