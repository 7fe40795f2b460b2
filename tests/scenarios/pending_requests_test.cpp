/*
 * Scenario tests for the client's pending-request list. The user's questions (whois, CTCP version,
 * ping and time, names, userhost for dns, ban list) are recorded there, then answered by server
 * lines the test feeds or by completeReply, and the answers are shown in the asking conversation
 * or in server messages. The fixture opens #chan for each test and reads a conversation back as
 * logical lines built from its chat view's words. The tests use fake time, prompts and host lookup
 * to check answer order, routing, expiry after 600 seconds, one DNS lookup at a time, and teardown
 * on disconnect.
 */
#include <string>
#include <vector>

#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The user's questions answered by the server (played by the test) or by a CTCP reply.
class PendingRequestsTest : public ClientScenario {
  protected:
    // The base scenario is built first, so client exists here; chan refers to the conversation the
    // client opened and stays valid only while that conversation is not closed.
    PendingRequestsTest() : chan(client->conversations().openchannel("#chan")) {}

    // Shorthand for the client's request list, which every test records into and queries.
    PendingRequests& requests() { return client->requests(); }
    // Dereferences the server-messages conversation directly, so these tests rely on the client
    // always having one.
    Tpickeritem& serverMsgs() { return *client->conversations().serverMessages(); }

    // The logical lines of a conversation, as appended.
    static Strings lines(const Tpickeritem& conversation) {
        // Words are joined into lines: a word flagged as a line start begins a new string, and so
        // does the first word even without the flag. For example, "***" (start), " bob" and "-"
        // (start) give {"*** bob", "-"}. An empty view gives an empty list.
        const Tchattext& view = *conversation.chatview;
        Strings out;
        for (const tword& word : view.words()) {
            if (out.empty() || word.linestart) out.emplace_back();
            out.back() += view.wordText(word);
        }
        return out;
    }

    // A reference into the client's conversations, not owned by the fixture.
    Tpickeritem& chan;
};

// Seven requests are recorded but only six lines are written, because the ban-list request sends
// nothing here. The userhost request is recorded as DnsUserhost.
TEST_F(PendingRequestsTest, SendersRecordNewestFirstAndSendTheirLines) {
    fakes.time.setLocal({2026, 12, 12, 18, 0, 0});
    requests().requestwhois("bob", RequestPurpose::Display, &chan);
    requests().requestversion("bob", RequestPurpose::Display, &chan);
    requests().requestping("bob", RequestPurpose::Display, nullptr);
    requests().requesttime("bob", RequestPurpose::Display, nullptr);
    requests().requestnames("#other", RequestPurpose::Display, &chan);
    requests().requestuserhost("bob", RequestPurpose::Display, &chan);
    requests().requestbanlist("#chan", &chan);
    // The written lines follow the order asked, while the request list below is kept newest first.
    EXPECT_EQ(server->takeWritten(),
              "WHOIS bob\r\n"
              "PRIVMSG bob :\x01VERSION\x01\r\n"
              "PRIVMSG bob :\x01PING 1797098400\x01\r\n"
              "PRIVMSG bob :\x01TIME\x01\r\n"
              "NAMES #other\r\n"
              "USERHOST bob\r\n");
    // The reverse of the order asked: index 0 is the last request (ban list) and index 6 the first
    // (whois).
    const std::vector<RequestKind> kinds = {
        RequestKind::Banlist, RequestKind::DnsUserhost, RequestKind::Names, RequestKind::Time,
        RequestKind::Ping,    RequestKind::Version,     RequestKind::Whois};
    ASSERT_EQ(requests().count(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(requests().at(static_cast<int>(i)).kind, kinds[i]);
    EXPECT_EQ(requests().at(6).channel, "#chan");  // a whois keeps the asking channel
    // The nick matches regardless of case ("BOB" finds bob's whois), and the result is the
    // request's index in the list.
    EXPECT_EQ(requests().findrequest(RequestKind::Whois, "BOB"), 6);
    EXPECT_EQ(requests().findrequest(RequestKind::Dns, "bob"), -1);  // the kind must match too
}

// Each case sets the notify switches and checks which questions a radar query sends for one nick,
// and in which order.
TEST_F(PendingRequestsTest, RadarQueryAsksWhatTheNotifySwitchesAllow) {
    const struct {
        const char* limits;
        const char* sent;
    } cases[] = {
        {"11111111",
         "PRIVMSG bob :\x01PING 1797098400\x01\r\nPRIVMSG bob :\x01VERSION\x01\r\n"
         "PRIVMSG bob :\x01TIME\x01\r\nWHOIS bob\r\n"},
        {"11110000", "WHOIS bob\r\n"},  // ping, server, time and version off
    };
    fakes.time.setLocal({2026, 12, 12, 18, 0, 0});
    for (const auto& c : cases) {
        // The switches are a string of '0'/'1' characters, read through the settings before each
        // query.
        client->settings().notify.notifyLimit = c.limits;
        requests().radarquery("bob");
        EXPECT_EQ(server->takeWritten(), c.sent) << c.limits;
    }
    // No notify row takes the answer yet: it waits for its expiry.
    const int index = requests().findrequest(RequestKind::Whois, "bob");
    // The end of the whois does not remove the radar's whois request; it keeps the same index.
    feed(":irc.example.net 318 alpha bob :End of WHOIS list");
    EXPECT_EQ(requests().findrequest(RequestKind::Whois, "bob"), index);
}

// Each case feeds one set of whois replies and checks the block shown only after the end-of-whois
// line (318). Malformed 317 and 330 lines add nothing. A missing 312 leaves "connected to ." with
// nothing between. Several 319 lines are joined into one "is on" line.
TEST_F(PendingRequestsTest, WhoisShowsItsAnswerInTheAskingConversation) {
    const struct {
        const char* name;
        const char* replies;
        Strings shown;
    } cases[] = {
        {"plain user",
         ":irc.example.net 311 alpha bob ~bob host.example * :Bob Smith \r\n"
         ":irc.example.net 312 alpha bob irc.example.net :Example server\r\n"
         ":irc.example.net 319 alpha bob :\r\n"
         ":irc.example.net 317 alpha bob 42\r\n",  // no signon time: not an idle answer
         {"********  Who Is Response For bob  ********", "*** bob is ~bob@host.example",
          "*** bob's Name is Bob Smith.",
          "*** bob is connected to irc.example.net :Example server.",
          "*******************************"}},
        {"logged in to an account",
         ":irc.example.net 311 alpha bob ~bob new.host * :Bob\r\n"
         ":irc.example.net 330 alpha bob bobacct :is logged in as\r\n"
         ":irc.example.net 330 alpha bob\r\n",  // no account: not an account answer
         {"********  Who Is Response For bob  ********", "*** bob is ~bob@new.host",
          "*** bob's Name is Bob.", "*** bob is connected to .", "*** bob is logged in as bobacct.",
          "*******************************"}},
        {"a bot",
         ":irc.example.net 311 alpha bob ~bob host.example * :Bob\r\n"
         ":irc.example.net 335 alpha bob :is a bot\r\n",
         {"********  Who Is Response For bob  ********", "*** bob is ~bob@host.example",
          "*** bob's Name is Bob.", "*** bob is connected to .", "*** bob is a Bot.",
          "*******************************"}},
        {"operator on channels",
         ":irc.example.net 311 alpha bob ~bob host.example * :Bob\r\n"
         ":irc.example.net 312 alpha bob irc.example.net :Example server\r\n"
         ":irc.example.net 313 alpha bob :is an IRC operator\r\n"
         ":irc.example.net 317 alpha bob 42 1797098400 :seconds idle, signon time\r\n"
         ":irc.example.net 319 alpha bob :@#chan \r\n"
         ":irc.example.net 319 alpha bob :+#other\r\n",
         {"********  Who Is Response For bob  ********", "*** bob is ~bob@host.example",
          "*** bob's Name is Bob.", "*** bob is connected to irc.example.net :Example server.",
          "*** bob is an IRC Operator.", "*** bob has been idle for 42 secs.",
          "*** bob is on: @#chan +#other", "*******************************"}},
    };
    for (const auto& c : cases) {
        // The view is cleared per case so that only this case's block is compared.
        chan.chatview->clear();
        requests().requestwhois("bob", RequestPurpose::Display, &chan);
        feed(c.replies);
        // Replies are held until 318 arrives, so nothing shows before it.
        EXPECT_TRUE(lines(chan).empty()) << c.name;  // nothing before the end of the whois
        feed(":irc.example.net 318 alpha bob :End of WHOIS list");
        EXPECT_EQ(lines(chan), c.shown) << c.name;
        // The answered whois is removed from the list.
        EXPECT_EQ(requests().count(), 0u) << c.name;
    }
    // A whois nobody asked for is dropped.
    feed(":irc.example.net 311 alpha carol ~c h * :Carol\r\n:irc.example.net 318 alpha carol :End");
    // Eight lines are the last case's block, left over from the loop. Carol's unasked whois adds
    // nothing.
    EXPECT_EQ(lines(chan).size(), 8u);
}

// Both requests are for bob, and findrequest returns the newest, so the first reply goes to #other
// (asked second) and the second goes to #chan.
TEST_F(PendingRequestsTest, TwoVersionRequestsAreAnsweredNewestFirst) {
    Tpickeritem& other = client->conversations().openchannel("#other");
    requests().requestversion("bob", RequestPurpose::Display, &chan);
    requests().requestversion("bob", RequestPurpose::Display, &other);
    requests().completeReply(requests().findrequest(RequestKind::Version, "BOB"), "First 1.0");
    requests().completeReply(requests().findrequest(RequestKind::Version, "bob"), "Second 2.0");
    EXPECT_EQ(lines(other), Strings{"*** bob is using First 1.0"});
    EXPECT_EQ(lines(chan), Strings{"*** bob is using Second 2.0"});
    // Once both are answered, no version request for bob is left.
    EXPECT_EQ(requests().findrequest(RequestKind::Version, "bob"), -1);
}

// Ping and time answers are shown as "Ping is" and "Time is" followed by the reply text as given.
TEST_F(PendingRequestsTest, CtcpAnswersShowTheirLines) {
    requests().requestping("bob", RequestPurpose::Display, &chan);
    requests().requesttime("bob", RequestPurpose::Display, &chan);
    requests().completeReply(requests().findrequest(RequestKind::Ping, "bob"), "3 secs.");
    requests().completeReply(requests().findrequest(RequestKind::Time, "bob"),
                             "Sat Dec 12 18:00:00 2026");
    EXPECT_EQ(lines(chan),
              (Strings{"*** bob Ping is 3 secs.", "*** bob Time is Sat Dec 12 18:00:00 2026"}));
}

// Only the 353 lines for #other are gathered for the request; #chan's own 353 goes into #chan's
// nick list, which therefore holds just alpha. The trailing space after "late" does not reach the
// shown line.
TEST_F(PendingRequestsTest, NamesOfAChannelNotJoinedAreShownInTheOpenChannel) {
    requests().requestnames("#other", RequestPurpose::Display, &chan);
    feed(
        ":irc.example.net 353 alpha = #other :@op +voice plain\r\n"
        ":irc.example.net 353 alpha = #chan :alpha\r\n"  // the open channel's own nick list
        ":irc.example.net 353 alpha = #other :late \r\n"
        ":irc.example.net 366 alpha #other :End of NAMES list");
    EXPECT_EQ(lines(chan), (Strings{"--- Names list for #other...", "- @op +voice plain late",
                                    "--- End of Names List."}));
    EXPECT_EQ(chan.nicklist->count(), 1u);
}

// One answer's conversation is closed and the other was asked with none; both answers land in
// server messages, in the order completed.
TEST_F(PendingRequestsTest, AnAnswerForAClosedConversationGoesToServerMessages) {
    Tpickeritem& other = client->conversations().openchannel("#other");
    const std::uint64_t otherId = other.id();
    requests().requesttime("bob", RequestPurpose::Display, &other);
    requests().requestversion("bob", RequestPurpose::Display, nullptr);
    // After the close, the saved id no longer finds the conversation, so the request cannot reach
    // it.
    client->conversations().closeconversation(other, false);
    ASSERT_EQ(client->conversations().findbypanel(otherId), nullptr);
    serverMsgs().chatview->clear();
    requests().completeReply(requests().findrequest(RequestKind::Time, "bob"), "noon");
    requests().completeReply(requests().findrequest(RequestKind::Version, "bob"), "Other 1.0");
    EXPECT_EQ(lines(serverMsgs()), (Strings{"*** bob Time is noon", "*** bob is using Other 1.0"}));
}

// A numeric host is shown at once with no lookup; a named host starts a lookup whose result is
// shown when it resolves.
TEST_F(PendingRequestsTest, DnsShowsANumericHostAtOnceAndLooksUpANamedOne) {
    requests().requestuserhost("bob", RequestPurpose::Display, &chan);
    feed(":irc.example.net 302 alpha :bob=+~bob@192.0.2.9");
    EXPECT_EQ(lines(chan), Strings{"- bob is at 192.0.2.9"});
    EXPECT_FALSE(requests().hostLookupPending());

    requests().requestuserhost("carol", RequestPurpose::Display, &chan);
    feed(":irc.example.net 302 alpha :carol=+~c@host.example ");
    EXPECT_TRUE(fakes.hostLookup.isPending("host.example"));
    // While the lookup runs, "/dns" is refused.
    EXPECT_EQ(requests().hostlookupnick(), "carol");
    fakes.hostLookup.resolve("host.example", "198.51.100.4");
    EXPECT_EQ(lines(chan), (Strings{"- bob is at 192.0.2.9", "- carol is at 198.51.100.4"}));
    EXPECT_FALSE(requests().hostLookupPending());
    EXPECT_EQ(requests().count(), 0u);
}

// The reply's "*" (an IRC operator) and "+" or "-" (away or not) are not part of the nick.
TEST_F(PendingRequestsTest, UserhostRepliesFindTheAskingNickBehindItsMarks) {
    const struct {
        const char* reply;
        Strings shown;
    } cases[] = {
        {"bob=+~bob@192.0.2.9", {"- bob is at 192.0.2.9"}},
        {"bob*=+~bob@192.0.2.9", {"- bob is at 192.0.2.9"}},
        {"BOB*=-bob@192.0.2.9 ", {"- bob is at 192.0.2.9"}},
        {"carol=+c@198.51.100.1 bob*=+b@192.0.2.9", {"- bob is at 192.0.2.9"}},
        {"bob**=+b@192.0.2.9", {}},
        {"carol*=+c@198.51.100.1", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        chan.chatview->clear();
        // Leftover requests from the previous case are discarded so they cannot take this case's
        // reply.
        requests().discardrequests();
        client->typed().sendtyped(chan, chan.classCode, "/dns bob");
        // Cleared again after typing, so the line the "/dns" command itself prints is left out.
        chan.chatview->clear();
        feed(std::string(":irc.example.net 302 alpha :") + c.reply);
        EXPECT_EQ(lines(chan), c.shown);
    }
}

// Two named hosts arrive while one lookup runs. The second is queued and starts only when the
// first resolves, so nothing is cancelled.
TEST_F(PendingRequestsTest, TwoDnsLookupsInFlightEachAnswerTheirOwnQuestion) {
    client->typed().sendtyped(chan, chan.classCode, "/dns carol");
    client->typed().sendtyped(chan, chan.classCode, "/dns dave");
    EXPECT_EQ(server->takeWritten(), "USERHOST carol\r\nUSERHOST dave\r\n");
    chan.chatview->clear();
    feed(":irc.example.net 302 alpha :carol=+c@carol.example");
    feed(":irc.example.net 302 alpha :dave=+d@dave.example");
    // One lookup at a time, in the order asked; the second waits instead of replacing it.
    EXPECT_TRUE(fakes.hostLookup.isPending("carol.example"));
    EXPECT_FALSE(fakes.hostLookup.isPending("dave.example"));
    EXPECT_EQ(fakes.hostLookup.cancelledCount(), 0);
    EXPECT_EQ(requests().hostlookupnick(), "carol");

    fakes.hostLookup.resolve("carol.example", "198.51.100.4");
    EXPECT_EQ(requests().hostlookupnick(), "dave");
    fakes.hostLookup.resolve("dave.example", "198.51.100.5");
    EXPECT_EQ(lines(chan), (Strings{"- carol is at 198.51.100.4", "- dave is at 198.51.100.5"}));
    EXPECT_FALSE(requests().hostLookupPending());
    EXPECT_EQ(requests().count(), 0u);

    // Questions that expired meanwhile are dropped: the running lookup's answer finds
    // nothing, and a waiting one is never looked up.
    chan.chatview->clear();
    // All three are asked at the same moment. Erin's and frank's replies arrive at once, gina's
    // 400 seconds later, and the sweep runs at 601 seconds. It drops erin and frank but keeps
    // gina, whose queued lookup then starts.
    for (const char* nick : {"erin", "frank", "gina"})
        client->typed().sendtyped(chan, chan.classCode, std::string("/dns ") + nick);
    feed(":irc.example.net 302 alpha :erin=+e@erin.example");
    feed(":irc.example.net 302 alpha :frank=+f@frank.example");
    fakes.time.advanceSeconds(400);
    feed(":irc.example.net 302 alpha :gina=+g@gina.example");
    fakes.time.advanceSeconds(201);
    requests().expirerequests();
    EXPECT_EQ(requests().hostlookupnick(), "gina");
    fakes.hostLookup.resolve("erin.example", "198.51.100.6");
    EXPECT_FALSE(fakes.hostLookup.isPending("frank.example"));
    fakes.hostLookup.resolve("gina.example", "198.51.100.7");
    // The view was not cleared after typing, so the three "Finding" lines from "/dns" remain; only
    // gina gets an answer.
    EXPECT_EQ(lines(chan),
              (Strings{"- Finding IP Address for erin...", "- Finding IP Address for frank...",
                       "- Finding IP Address for gina...", "- gina is at 198.51.100.7"}));
}

// The failure text from the lookup is shown in the message, and the request is removed, not left
// waiting.
TEST_F(PendingRequestsTest, AFailedLookupDoesNotFillTheRequest) {
    requests().requestuserhost("carol", RequestPurpose::Display, &chan);
    feed(":irc.example.net 302 alpha :carol=+~c@host.example");
    fakes.hostLookup.fail("host.example", 1, "Host not found");
    EXPECT_EQ(lines(chan), Strings{"- Can't find the IP Address for carol (Host not found)."});
    EXPECT_FALSE(requests().hostLookupPending());
    EXPECT_EQ(requests().count(), 0u);
}

// Disconnecting empties the list and cancels the one lookup that was running for carol.
TEST_F(PendingRequestsTest, TeardownDropsRequestsAndAbandonsTheLookup) {
    requests().requestuserhost("carol", RequestPurpose::Display, &chan);
    requests().requestwhois("bob", RequestPurpose::Display, &chan);
    feed(":irc.example.net 302 alpha :carol=+~c@host.example");
    client->connection().Disconnect();
    EXPECT_EQ(requests().count(), 0u);
    EXPECT_FALSE(requests().hostLookupPending());
    EXPECT_EQ(fakes.hostLookup.cancelledCount(), 1);
}

// Expiry needs an age over 600 seconds: at exactly 600 both requests and the lookup stay, and at
// 601 all go.
TEST_F(PendingRequestsTest, RequestsExpireAfterSixHundredSeconds) {
    requests().requestversion("bob", RequestPurpose::Display, &chan);
    requests().requestuserhost("carol", RequestPurpose::Display, &chan);
    feed(":irc.example.net 302 alpha :carol=+~c@host.example");  // a "dns" lookup now runs
    fakes.time.advanceSeconds(600);                              // not older than 600 seconds yet
    requests().expirerequests();
    EXPECT_EQ(requests().count(), 2u);
    EXPECT_TRUE(requests().hostLookupPending());
    fakes.time.advanceSeconds(1);
    requests().expirerequests();
    EXPECT_EQ(requests().count(), 0u);
    EXPECT_FALSE(requests().hostLookupPending());
    // The late lookup result finds nothing to fill.
    fakes.hostLookup.resolve("host.example", "198.51.100.4");
    EXPECT_TRUE(lines(chan).empty());

    // The lag timer sweeps on its own every 120 seconds: gone by the sweep after 600 s.
    requests().requestversion("bob", RequestPurpose::Display, &chan);
    // The sweep is not called by hand here. The request is still present at 599 seconds and gone
    // by 720, once a timer sweep has run after it passed 600.
    fakes.time.advanceSeconds(599);
    EXPECT_EQ(requests().count(), 1u);
    fakes.time.advanceSeconds(121);
    EXPECT_EQ(requests().count(), 0u);
}

// Each case asks a whois for a purpose and then ends it. Ignore purposes report the user@host in
// the status line (empty when no 311 came) and send nothing. Ban sends a mode line with a
// host-only mask, and kickban also sends the kick.
TEST_F(PendingRequestsTest, IgnoreKickBanAndBanActOnTheWhoisAddress) {
    const struct {
        const char* name;
        RequestPurpose purpose;
        const char* userReply;  // empty: the whois lacked its user reply
        const char* status;
        const char* sent;
    } cases[] = {
        {"ignore5", RequestPurpose::Ignore5, "~bob host.example",
         "Now Ignoring bob (~bob@host.example) for 5 minutes.", ""},
        {"ignorep", RequestPurpose::IgnoreEver, "~bob host.example",
         "Now Ignoring bob (~bob@host.example) Permanently.", ""},
        {"ignore30", RequestPurpose::Ignore30, "", "Now Ignoring bob () for 30 minutes.", ""},
        {"kickban", RequestPurpose::Kickban, "~bob host.example", nullptr,
         "MODE #chan +b *!*@host.example\r\nKICK #chan :bob\r\n"},
        {"ban", RequestPurpose::Ban, "~bob host.example", nullptr,
         "MODE #chan +b *!*@host.example\r\n"},
    };
    for (const auto& c : cases) {
        requests().requestwhois("bob", c.purpose, &chan);
        server->takeWritten();
        // An empty userReply skips the 311 line, so the whois ends without an address.
        if (*c.userReply)
            feed(std::string(":irc.example.net 311 alpha bob ") + c.userReply + " * :Bob");
        feed(":irc.example.net 318 alpha bob :End of WHOIS list");
        if (c.status) {
            EXPECT_EQ(status(), c.status) << c.name;
        }
        EXPECT_EQ(server->takeWritten(), c.sent) << c.name;
        EXPECT_EQ(requests().count(), 0u) << c.name;
    }
    // A kick-ban without the user's address waits for its expiry.
    requests().requestwhois("bob", RequestPurpose::Kickban, &chan);
    server->takeWritten();
    feed(":irc.example.net 318 alpha bob :End of WHOIS list");
    EXPECT_EQ(server->takeWritten(), "");
    // With no address a kick-ban sends nothing and stays in the list until it expires.
    EXPECT_EQ(requests().count(), 1u);
}

}  // namespace
}  // namespace nalvo::test
