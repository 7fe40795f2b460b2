#include "core/chat/chat_test_support.h"
#include "core/chat/nick_details_text.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

/// The client logged in; the server then offers capabilities (cap-notify) and the client
/// takes them, and the user is in #c with bob and carol.
class Ircv3Messages : public ClientScenario {
  protected:
    void enable(const std::string& caps) {
        feed(":irc.example.net CAP alpha NEW :" + caps);
        EXPECT_EQ(server->takeWritten(), "CAP REQ :" + caps + "\r\n");
        feed(":irc.example.net CAP alpha ACK :" + caps);
    }
    Tpickeritem& joinChannel() {
        feed(
            ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha bob carol\r\n"
            ":irc.example.net 366 alpha #c :End of NAMES");
        Tpickeritem* channel = client->conversations().findchannel("#c");
        EXPECT_NE(channel, nullptr);
        channel->chatview->setViewSize(100000, 400);
        server->takeWritten();
        return *channel;
    }
    Strings shown(const Tpickeritem& record) const { return displayLines(*record.chatview); }
    Strings nicks(const Tpickeritem& record) const {
        Strings out;
        for (std::size_t i = 0; i < record.nicklist->count(); ++i)
            out.push_back(record.nicklist->itemText(i));
        return out;
    }
};

TEST_F(Ircv3Messages, WithEchoMessageWhatTheUserTypedShowsOnceWhenTheServerEchoesIt) {
    enable("echo-message");
    Tpickeritem& channel = joinChannel();
    const std::size_t before = shown(channel).size();
    client->typed().sendtyped(channel, channel.classCode, "hello there");
    EXPECT_EQ(server->takeWritten(), "PRIVMSG #c :hello there\r\n");
    EXPECT_EQ(shown(channel).size(), before) << "nothing shown before the server's copy";
    feed("@time=2026-12-13T10:00:00.000Z :alpha!al@home PRIVMSG #c :hello there");
    feed(
        ":alpha!al@home PRIVMSG #c :\x01"
        "ACTION waves\x01");
    // The user's own CTCP requests and notices were shown when sent: their copies are not.
    feed(":alpha!al@home PRIVMSG bob :\x01VERSION\x01\r\n:alpha!al@home NOTICE #c :note");
    const Strings lines = shown(channel);
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before], "<alpha> hello there");
    EXPECT_EQ(lines[before + 1], "* alpha waves");
    EXPECT_TRUE(server->takeWritten().empty()) << "no answer to the user's own CTCP request";

    // Without the capability the local echo is back at once.
    feed(":irc.example.net CAP alpha DEL :echo-message");
    client->typed().sendtyped(channel, channel.classCode, "plain");
    EXPECT_EQ(shown(channel).back(), "<alpha> plain");
}

TEST_F(Ircv3Messages, AnEchoTheClientNeverAskedForHidesNothingTheUserTypes) {
    Tpickeritem& channel = joinChannel();
    feed(":irc.example.net CAP alpha ACK :echo-message");
    client->typed().sendtyped(channel, channel.classCode, "hello there");
    EXPECT_EQ(server->takeWritten(), "PRIVMSG #c :hello there\r\n");
    const Strings lines = shown(channel);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "<alpha> hello there");
}

TEST_F(Ircv3Messages, ALineStampedByTheServerShowsTheServersTime) {
    enable("server-time");
    client->settings().desktop.timestamps = true;
    Tpickeritem& channel = joinChannel();
    fakes.time.setLocal({2026, 12, 13, 10, 30, 0});
    feed("@time=2026-12-13T09:05:10.250Z :bob!b@h PRIVMSG #c :from the replay");
    feed(":bob!b@h PRIVMSG #c :untagged");
    feed("@time=garbage :bob!b@h PRIVMSG #c :bad tag");
    const Strings lines = shown(channel);
    ASSERT_GE(lines.size(), 3u);
    // The fake clock's zone is UTC: the replayed line shows the server's 09:05.
    EXPECT_EQ(Strings(lines.end() - 3, lines.end()),
              (Strings{"[09:05] <bob> from the replay", "[10:30] <bob> untagged",
                       "[10:30] <bob> bad tag"}));
}

TEST_F(Ircv3Messages, AnImplausibleServerTimeGivesWayToTheReceiveTimeAndOtherDaysShowTheirDate) {
    enable("server-time");
    client->settings().desktop.timestamps = true;
    Tpickeritem& channel = joinChannel();
    fakes.time.setLocal({2026, 12, 13, 10, 30, 0});
    const std::pair<std::string, std::string> cases[] = {
        {"2026-12-13T09:05:10Z", "[09:05] <bob> x"},
        {"2026-12-12T22:00:00Z", "12/12/2026 [22:00] <bob> x"},
        {"2026-12-14T09:00:00Z", "12/14/2026 [09:00] <bob> x"},  // a fast clock, within a day
        {"2026-01-02T08:00:00Z", "01/02/2026 [08:00] <bob> x"},  // a long-kept buffer
        {"2026-12-14T11:00:00Z", "[10:30] <bob> x"},             // more than a day ahead
        {"2099-01-01T00:00:00Z", "[10:30] <bob> x"},
        {"9999-12-31T23:59:60Z", "[10:30] <bob> x"},
        {"1970-01-01T00:00:00Z", "[10:30] <bob> x"},
        {"2025-12-01T00:00:00Z", "[10:30] <bob> x"},  // older than a replay could be
    };
    for (const auto& [time, expected] : cases) {
        feed("@time=" + time + " :bob!b@h PRIVMSG #c :x");
        EXPECT_EQ(shown(channel).back(), expected) << time;
    }
}

TEST_F(Ircv3Messages, TagsAreTakenOffEveryLineEvenWithoutServerTime) {
    Tpickeritem& channel = joinChannel();
    fakes.time.setLocal({2026, 12, 13, 10, 30, 0});
    feed("@time=2026-12-13T09:05:10.250Z;msgid=abc :bob!b@h PRIVMSG #c :tagged");
    EXPECT_EQ(shown(channel).back(), "<bob> tagged");
}

TEST_F(Ircv3Messages, ANetsplitBatchIsOneSummaryLinePerChannel) {
    enable("batch");
    Tpickeritem& channel = joinChannel();
    feed(":alpha!al@home JOIN :#d\r\n:irc.example.net 353 alpha = #d :alpha carol");
    Tpickeritem* other = client->conversations().findchannel("#d");
    ASSERT_NE(other, nullptr);
    other->chatview->setViewSize(100000, 400);
    const std::size_t before = shown(channel).size();
    feed(
        ":irc.example.net BATCH +sp1 netsplit hub.example.net leaf.example.net\r\n"
        "@batch=sp1 :bob!b@h QUIT :hub.example.net leaf.example.net\r\n"
        "@batch=sp1 :carol!c@h QUIT :hub.example.net leaf.example.net\r\n"
        "@batch=other :dave!d@h QUIT :not in a batch we know\r\n");
    EXPECT_EQ(shown(channel).size(), before) << "held until the batch ends";
    feed(":irc.example.net BATCH -sp1");
    const Strings lines = shown(channel);
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(),
              "*** Netsplit (hub.example.net <-> leaf.example.net): bob, carol have Quit IRC");
    EXPECT_EQ(nicks(channel), (Strings{"calpha"}));
    EXPECT_EQ(shown(*other).back(),
              "*** Netsplit (hub.example.net <-> leaf.example.net): carol has Quit IRC");

    feed(
        ":irc.example.net BATCH +nj netjoin hub.example.net leaf.example.net\r\n"
        "@batch=nj :bob!b@h JOIN #c\r\n@batch=nj :carol!c@h JOIN #c\r\n"
        "@batch=nj :irc.example.net MODE #c +o bob\r\n:irc.example.net BATCH -nj");
    const Strings joined = shown(channel);
    ASSERT_GE(joined.size(), 2u);
    EXPECT_EQ(Strings(joined.end() - 2, joined.end()),
              (Strings{"*** Netjoin (hub.example.net <-> leaf.example.net): bob, carol have Joined "
                       "the Channel.",
                       "*** irc.example.net has given bob Ops."}));
    EXPECT_EQ(nicks(channel), (Strings{"abob", "calpha", "ccarol"}));
}

// With five ranks "c" is the operator's letter: users a netjoin brings back hold no rank
// until the server's own mode lines in the batch give them one.
TEST_F(Ircv3Messages, UsersANetjoinBringsBackHoldNoRankOnAServerWithMoreRanks) {
    feed(":irc.example.net 005 alpha PREFIX=(qaohv)~&@%+ :are supported on this server");
    enable("batch");
    Tpickeritem& channel = joinChannel();
    feed(
        ":irc.example.net BATCH +sp netsplit hub.example.net leaf.example.net\r\n"
        "@batch=sp :bob!b@h QUIT :hub.example.net leaf.example.net\r\n"
        "@batch=sp :carol!c@h QUIT :hub.example.net leaf.example.net\r\n"
        ":irc.example.net BATCH -sp\r\n"
        ":irc.example.net BATCH +nj netjoin hub.example.net leaf.example.net\r\n"
        "@batch=nj :bob!b@h JOIN #c\r\n@batch=nj :carol!c@h JOIN #c\r\n"
        "@batch=nj :irc.example.net MODE #c +h bob\r\n:irc.example.net BATCH -nj");
    Strings listed;
    for (std::size_t i = 0; i < channel.nicklist->count(); ++i)
        listed.push_back(channel.nicklist->shownText(i));
    EXPECT_EQ(listed, (Strings{"%bob", "alpha", "carol"}));
}

TEST_F(Ircv3Messages, NamesWithAllPrefixesAndAddressesListPlainNicksAtTheirHighestRank) {
    enable("multi-prefix userhost-in-names");
    feed(
        ":alpha!al@home JOIN :#c\r\n"
        ":irc.example.net 353 alpha = #c :@+alpha!al@home +bob!b@h carol!c@h\r\n"
        ":irc.example.net 366 alpha #c :End of NAMES");
    Tpickeritem* channel = client->conversations().findchannel("#c");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(nicks(*channel), (Strings{"aalpha", "bbob", "ccarol"}));
}

TEST_F(Ircv3Messages, ExtendedJoinAwayAccountAndHostChangesKeepTheChannelRight) {
    enable("extended-join away-notify account-notify chghost invite-notify");
    Tpickeritem& channel = joinChannel();
    feed(
        ":dave!d@h JOIN #c dave_account :Dave Real\r\n"
        ":bob!b@h AWAY :gone fishing\r\n:bob!b@h ACCOUNT bobacct\r\n"
        ":carol!c@h CHGHOST carol new.host\r\n:bob!b@h INVITE erin #c");
    EXPECT_EQ(nicks(channel), (Strings{"calpha", "cbob", "ccarol", "cdave"}));
    const Strings lines = shown(channel);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "*** dave (d@h) has Joined the Channel.");
    EXPECT_EQ(lines.back(), "*** bob has Invited erin to the Channel.");
    EXPECT_FALSE(statusShows("bob has Invited you to #c.")) << "the invitation was erin's";
}

// What the user finds on a member in the nick list (dimmed when away, the tool tip's
// address and account) follows the server's AWAY, ACCOUNT, CHGHOST and extended JOIN lines,
// in every channel the member is in.
TEST_F(Ircv3Messages, AwayAccountAndHostChangesReachTheNickLists) {
    enable("extended-join away-notify account-notify chghost");
    Tpickeritem& channel = joinChannel();
    feed(":alpha!al@home JOIN :#d\r\n:irc.example.net 353 alpha = #d :alpha bob");
    Tpickeritem* other = client->conversations().findchannel("#d");
    ASSERT_NE(other, nullptr);
    server->takeWritten();
    const auto details = [](const Tpickeritem& record, const std::string& nick) {
        const int row = record.nicklist->find(nick);
        return row < 0 ? std::string("(not listed)")
                       : nickDetailsText(*record.nicklist, static_cast<std::size_t>(row));
    };
    const struct {
        const char* line;
        const char* nick;
        const char* shown;  // in #c
    } kSteps[] = {
        {":dave!d@h JOIN #c dave_account :Dave Real", "dave",
         "dave\nd@h\nLogged in as dave_account"},
        {":erin!e@Host JOIN #c * :Erin", "erin", "erin\ne@host"},
        {":erin!e@host JOIN :#c", "erin", "erin\ne@host"},
        {":bob!b@h AWAY :gone fishing", "bob", "bob\nAway"},
        {":bob!b@h ACCOUNT bobacct", "bob", "bob\nLogged in as bobacct\nAway"},
        {":bob!b@h NICK robert", "robert", "robert\nLogged in as bobacct\nAway"},
        {":robert!b@h AWAY", "robert", "robert\nLogged in as bobacct"},
        {":robert!b@h ACCOUNT *", "robert", "robert"},
        {":carol!c@h CHGHOST carol2 New.Host", "carol", "carol\ncarol2@new.host"},
        // Hostile or broken lines change nothing.
        {":carol!c@h CHGHOST onlyuser", "carol", "carol\ncarol2@new.host"},
        {":carol!c@h CHGHOST u :two words", "carol", "carol\ncarol2@new.host"},
        {":zed!z@h AWAY :not here", "zed", "(not listed)"},
        {":carol!c@h PART #c", "carol", "(not listed)"},
        {":carol!c@elsewhere JOIN #c * :Carol", "carol", "carol\nc@elsewhere"},
    };
    for (const auto& step : kSteps) {
        feed(step.line);
        EXPECT_EQ(details(channel, step.nick), step.shown) << step.line;
    }
    EXPECT_EQ(details(*other, "robert"), "robert") << "the other channel follows too";
    feed(":robert!b@h AWAY :again");
    EXPECT_EQ(details(*other, "robert"), "robert\nAway");
    EXPECT_TRUE(server->takeWritten().empty());
}

// Standard replies (FAIL, WARN, NOTE) are never dropped: each shows, with its description and
// what it is about, in the conversation its context names, else in "Server Msgs.".
TEST_F(Ircv3Messages, StandardRepliesShowWhereTheyBelongAndNeverVanish) {
    Tpickeritem& channel = joinChannel();
    Tpickeritem& serverMsgs = *client->conversations().serverMessages();
    serverMsgs.chatview->setViewSize(100000, 400);
    const struct {
        std::string line;
        Tpickeritem* where;
        std::string shown;
    } cases[] = {
        {"FAIL JOIN CHANNEL_IS_FULL #c :Cannot join, the channel is full", &channel,
         "*** Failed: Cannot join, the channel is full (JOIN CHANNEL_IS_FULL)"},
        {"WARN REHASH CERTS_EXPIRED :Certificate [xxx] has expired", &serverMsgs,
         "*** Warning: Certificate [xxx] has expired (REHASH CERTS_EXPIRED)"},
        {"NOTE * OPER_MESSAGE :The message", &serverMsgs, "*** Note: The message (OPER_MESSAGE)"},
        {"FAIL CHATHISTORY MESSAGE_ERROR the_given_command #nochat :Messages could not be "
         "retrieved",
         &serverMsgs, "*** Failed: Messages could not be retrieved (CHATHISTORY MESSAGE_ERROR)"},
        {"FAIL ACC REG_INVALID_CALLBACK REGISTER :Email address is not valid", &serverMsgs,
         "*** Failed: Email address is not valid (ACC REG_INVALID_CALLBACK)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        feed(":irc.example.net " + c.line);
        ASSERT_FALSE(shown(*c.where).empty());
        EXPECT_EQ(shown(*c.where).back(), c.shown);
    }
    EXPECT_TRUE(server->takeWritten().empty());
}

}  // namespace
}  // namespace nalvo::test
