/*
 * Tests how the client handles IRCv3 capabilities and message tags against a fake server. The
 * Ircv3Messages fixture offers capabilities with CAP NEW, expects a matching CAP REQ, then
 * acknowledges them. Its helpers join #c with alpha, bob and carol, read the chat view's lines and
 * the nick list's entries, show a member's hover details, and run typed commands. Each test feeds
 * raw lines and compares what is displayed, what the nick lists hold and what the client writes.
 * The cases cover echo-message, server-time, batches, names prefixes, away, account and host
 * changes, standard replies, setname, bot tags, WHOX and no-implicit-names.
 */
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
    // The client must request every offered capability in one CAP REQ; the ACK then turns them on.
    void enable(const std::string& caps) {
        feed(":irc.example.net CAP alpha NEW :" + caps);
        EXPECT_EQ(server->takeWritten(), "CAP REQ :" + caps + "\r\n");
        feed(":irc.example.net CAP alpha ACK :" + caps);
    }
    // Joins #c and answers NAMES with alpha, bob and carol. What the join wrote is drained so that
    // tests compare only their own output.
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
    // Each entry is a rank letter followed by the nick: with the default prefixes "a" is op, "b"
    // voiced and "c" no rank, as the multi-prefix test shows.
    Strings nicks(const Tpickeritem& record) const {
        Strings out;
        for (std::size_t i = 0; i < record.nicklist->count(); ++i)
            out.push_back(record.nicklist->itemText(i));
        return out;
    }
    /// What hovering over nick in the channel's nick list shows.
    static std::string details(const Tpickeritem& record, const std::string& nick) {
        // A negative row means the nick is not in this list.
        const int row = record.nicklist->find(nick);
        return row < 0 ? std::string("(not listed)")
                       : nickDetailsText(*record.nicklist, static_cast<std::size_t>(row));
    }
    void type(Tpickeritem& channel, const std::string& line) {
        // Runs the line through the command runner as if typed in the channel, with the channel's
        // own name as the target.
        client->commands().runcommand(&channel, ConversationClass::Channel, channel.channel, line);
    }
    Tpickeritem& serverMsgs() {
        Tpickeritem& record = *client->conversations().serverMessages();
        record.chatview->setViewSize(100000, 400);
        return record;
    }
};

// With echo-message the typed line is only sent; it appears once the server's copy arrives. The
// user's own CTCP request and notice echoes add nothing, so the view grows by two lines, the
// message and the action.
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

// An ACK for a capability the client never requested does not switch on echo handling, so the
// typed line still shows at once.
TEST_F(Ircv3Messages, AnEchoTheClientNeverAskedForHidesNothingTheUserTypes) {
    Tpickeritem& channel = joinChannel();
    feed(":irc.example.net CAP alpha ACK :echo-message");
    client->typed().sendtyped(channel, channel.classCode, "hello there");
    EXPECT_EQ(server->takeWritten(), "PRIVMSG #c :hello there\r\n");
    const Strings lines = shown(channel);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "<alpha> hello there");
}

// The local clock reads 10:30 UTC. The tagged line shows the server's 09:05, and both the untagged
// line and the line with an unreadable tag fall back to the receive time.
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

// Tags are removed before parsing even when server-time was never enabled.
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
    // The two QUITs tagged sp1 are held until the batch closes. The QUIT tagged with an unknown
    // batch is from dave, who is in no list here.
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

    // The netjoin's JOINs make one summary. The MODE inside the batch shows as its own line and
    // gives bob op, hence "abob".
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
    // Announces five prefixes, so rank letters shift, as the comment above says.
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
    // shownText shows the rank symbol: bob gets % from the batch's +h, and carol, rejoined, has
    // none.
    EXPECT_EQ(listed, (Strings{"%bob", "alpha", "carol"}));
}

TEST_F(Ircv3Messages, NamesWithAllPrefixesAndAddressesListPlainNicksAtTheirHighestRank) {
    // With multi-prefix and userhost-in-names, "@+alpha!al@home" is reduced to the plain nick at
    // its highest rank (@, letter "a"), and "+bob!b@h" to bob voiced.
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
    // dave's extended JOIN adds him with no rank. The INVITE names erin, so it shows in #c, but no
    // status notice says the user was invited.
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
    const struct {
        const char* line;
        const char* nick;
        const char* shown;  // in #c
    } kSteps[] = {
        {":dave!d@h JOIN #c dave_account :Dave Real", "dave",
         "dave\nReal name: Dave Real\nd@h\nLogged in as dave_account"},
        {":erin!e@Host JOIN #c * :Erin", "erin", "erin\nReal name: Erin\ne@host"},
        {":erin!e@host JOIN :#c", "erin", "erin\nReal name: Erin\ne@host"},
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
        {":carol!c@elsewhere JOIN #c * :Carol", "carol", "carol\nReal name: Carol\nc@elsewhere"},
    };
    for (const auto& step : kSteps) {
        feed(step.line);
        EXPECT_EQ(details(channel, step.nick), step.shown) << step.line;
    }
    // #d has seen the same NICK, AWAY clear and ACCOUNT * as #c, so only the nick remains there.
    // The next AWAY reaches #d as well.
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

// setname: a user's new real name replaces the one the nick lists knew, the user's own is said
// in "Server Msgs.", and "/setname" asks for one only where the server offers it.
TEST_F(Ircv3Messages, SetnameChangesTheRealNameShownAndTheUsersOwn) {
    Tpickeritem& channel = joinChannel();
    const std::string notOffered =
        "-- This server does not offer /setname: your real name stays as it is.";
    // Before setname is offered, the command writes nothing and shows the not-offered line in the
    // channel.
    type(channel, "/setname Alpha Prime");
    EXPECT_TRUE(server->takeWritten().empty());
    EXPECT_EQ(shown(channel).back(), notOffered);

    enable("setname extended-join");
    // With setname and extended-join, dave's new real name replaces the one his JOIN gave. Other
    // users' renames add no line to the channel.
    feed(":dave!d@h JOIN #c dave_acct :Dave Real\r\n:dave!d@h SETNAME :David Real");
    EXPECT_EQ(details(channel, "dave"), "dave\nReal name: David Real\nd@h\nLogged in as dave_acct");
    feed(":bob!b@h SETNAME :Bobby");
    EXPECT_EQ(details(channel, "bob"), "bob\nReal name: Bobby");
    const Strings lines = shown(channel);
    EXPECT_EQ(lines.back(), "*** dave (d@h) has Joined the Channel.") << "renames are not news";

    // Spaces before and after the name are dropped, those inside are kept, and the name goes out
    // as a trailing parameter.
    type(channel, "/setname   Alpha  Prime ");
    EXPECT_EQ(server->takeWritten(), "SETNAME :Alpha  Prime\r\n");
    feed(":alpha!al@home SETNAME :Alpha  Prime");
    EXPECT_EQ(lastLine(serverMsgs()), "*** Your real name is now: Alpha  Prime");
    EXPECT_EQ(details(channel, "alpha"), "alpha\nReal name: Alpha  Prime");
    // With no name the command shows its usage line instead of sending.
    type(channel, "/setname");
    EXPECT_EQ(shown(channel).back(), "-- /setname needs a name: /setname real name");
    feed(":irc.example.net FAIL SETNAME INVALID_REALNAME :Realname is not valid");
    EXPECT_EQ(lastLine(serverMsgs()),
              "*** Failed: Realname is not valid (SETNAME INVALID_REALNAME)");

    // Once the server withdraws setname, the command is refused again with nothing sent.
    feed(":irc.example.net CAP alpha DEL :setname");
    type(channel, "/setname Again");
    EXPECT_EQ(shown(channel).back(), notOffered);
    EXPECT_TRUE(server->takeWritten().empty());
}

// With message-tags on, a line tagged "bot" marks its sender a bot in every nick list it is
// in; without the capability the tag means nothing.
TEST_F(Ircv3Messages, ABotTaggedLineMarksItsSenderABot) {
    Tpickeritem& channel = joinChannel();
    // Without message-tags the bot tag is ignored. With it, both a PRIVMSG and a JOIN carrying the
    // tag mark the sender, and the mark follows dave through his NICK. The untagged carol is not
    // marked.
    feed("@bot :bob!b@h PRIVMSG #c :beep");
    EXPECT_EQ(details(channel, "bob"), "bob");
    enable("message-tags");
    feed("@bot :bob!b@h PRIVMSG #c :beep\r\n@bot;msgid=x :dave!d@h JOIN #c");
    EXPECT_EQ(shown(channel).back(), "*** dave (d@h) has Joined the Channel.");
    EXPECT_EQ(details(channel, "bob"), "bob\nBot");
    EXPECT_EQ(details(channel, "dave"), "dave\nd@h\nBot");
    feed("@bot :dave!d@h NICK dave2\r\n:carol!c@h PRIVMSG #c :human");
    EXPECT_EQ(details(channel, "dave2"), "dave2\nd@h\nBot");
    EXPECT_EQ(details(channel, "carol"), "carol");
}

// Where the server offers WHOX, joining a channel asks who is in it; the answers tell the nick
// list each member's address, account, away state, bot mode and real name, and neither they
// nor their end are shown. A WHO the user asks for shows as it always did.
TEST_F(Ircv3Messages, WithWhoxTheJoinLearnsTheMembersQuietly) {
    feed(":alpha!al@home JOIN :#d");
    // Without WHOX in the 005 line, a join asks only for the channel modes.
    EXPECT_EQ(server->takeWritten(), "MODE #d\r\n") << "no WHOX offered: no WHO";
    feed(":irc.example.net 005 alpha WHOX BOT=B :are supported by this server");
    feed(":alpha!al@home JOIN :#c");
    // With WHOX, the join adds a WHO using fields t, c, u, h, n, f, a, r and token 152, the token
    // that the 354 replies below carry.
    EXPECT_EQ(server->takeWritten(), "MODE #c\r\nWHO #c %tcuhnfar,152\r\n");
    feed(":irc.example.net 353 alpha = #c :alpha @bob carol\r\n:irc.example.net 366 alpha #c :End");
    Tpickeritem& channel = *client->conversations().findchannel("#c");
    channel.chatview->setViewSize(100000, 400);
    const Strings before = shown(channel);
    const Strings serverBefore = shown(serverMsgs());
    // Fields read token, channel, user, host, nick, flags, account, real name. "G" marks bob away,
    // "H*B" makes carol a bot under BOT=B, and account 0 means none. The reply for zed, who is not
    // listed, and the truncated reply are ignored, and neither the replies nor the 315 are
    // displayed.
    feed(
        ":irc.example.net 354 alpha 152 #c b Bob.Host bob G@ bobacct :Bob Builder\r\n"
        ":irc.example.net 354 alpha 152 #c c c.host carol H*B 0 :Helper\r\n"
        ":irc.example.net 354 alpha 152 #c z z.host zed H 0 :Not in the list\r\n"
        ":irc.example.net 354 alpha 152 #c short\r\n"
        ":irc.example.net 315 alpha #c :End of WHO list");
    EXPECT_EQ(details(channel, "bob"),
              "bob\nReal name: Bob Builder\nb@bob.host\nLogged in as bobacct\nAway");
    EXPECT_EQ(details(channel, "carol"), "carol\nReal name: Helper\nc@c.host\nBot");
    EXPECT_EQ(nicks(channel), (Strings{"abob", "calpha", "ccarol"}));
    EXPECT_EQ(shown(channel), before);
    EXPECT_EQ(shown(serverMsgs()), serverBefore);
    // A later reply with flag "H" clears bob's away mark.
    feed(":irc.example.net 354 alpha 152 #c b bob.host bob H bobacct :Bob Builder");
    EXPECT_EQ(details(channel, "bob"),
              "bob\nReal name: Bob Builder\nb@bob.host\nLogged in as bobacct");

    // A WHO the user sends without the token is shown in full in "Server Msgs.".
    type(channel, "/quote WHO #c");
    EXPECT_EQ(server->takeWritten(), "WHO #c\r\n");
    feed(
        ":irc.example.net 352 alpha #c b bob.host irc.example.net bob H@ :0 Bob Builder\r\n"
        ":irc.example.net 315 alpha #c :End of WHO list");
    const Strings after = shown(serverMsgs());
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(
        Strings(after.end() - 2, after.end()),
        (Strings{"#c b bob.host irc.example.net bob H@ 0 Bob Builder", "#c End of WHO list"}));
}

// no-implicit-names: the server lists nobody on its own after a join, so the client asks.
TEST_F(Ircv3Messages, WithoutImplicitNamesTheJoinAsksForTheNames) {
    // Runs once for each name of the capability. After a join the client itself asks for NAMES,
    // and the reply ends in a count summary. The capability is then withdrawn and the channel
    // left, so the next round starts clean.
    for (const std::string cap : {"no-implicit-names", "draft/no-implicit-names"}) {
        SCOPED_TRACE(cap);
        enable(cap);
        feed(":alpha!al@home JOIN :#c");
        EXPECT_EQ(server->takeWritten(), "MODE #c\r\nNAMES #c\r\n");
        feed(
            ":irc.example.net 353 alpha = #c :alpha bob carol\r\n"
            ":irc.example.net 366 alpha #c :End of NAMES");
        Tpickeritem& channel = *client->conversations().findchannel("#c");
        channel.chatview->setViewSize(100000, 400);
        EXPECT_EQ(nicks(channel), (Strings{"calpha", "cbob", "ccarol"}));
        EXPECT_EQ(shown(channel).back(), "*** 3 users: 0 ops, 0 voiced, 3 others");
        feed(":irc.example.net CAP alpha DEL :" + cap);
        type(channel, "/leave");
        server->takeWritten();
    }
}

}  // namespace
}  // namespace nalvo::test
