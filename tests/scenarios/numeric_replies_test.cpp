/*
 * Feeds numeric server replies to a logged-in client and checks where each one lands. Error and
 * count replies go to the status line and readable texts to the server messages. Channel replies
 * fill the topic, the nick list and the join summary, and LIST replies build a filtered, archived
 * channel listing. The last test builds NumericReplies by hand over recording peers, to check
 * which replies are handed on and with what arguments. There, handle gets the numeric parsed from
 * the command and the whole message.
 */
#include <fstream>
#include <sstream>

#include "core/chat/chat_test_support.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using NumericRepliesTest = ClientScenario;

TEST_F(NumericRepliesTest, ReplyTextsOnTheStatusLine) {
    // The cases run in order against one client, so each status is checked right after its own
    // line.
    const struct {
        const char* line;
        const char* status;
    } cases[] = {
        {":irc.example.net 401 alpha bob :No such nick",
         "ERROR: bob doesn't exist on this IRC Network."},
        {":irc.example.net 406 alpha bob :There was no such nickname",
         "ERROR: bob doesn't exist on this IRC Network."},
        {":irc.example.net 402 alpha irc.x :No such server",
         "ERROR: irc.x is not a server on this IRC Network."},
        {":irc.example.net 403 alpha #nope :No such channel",
         "ERROR: #nope does not exist on this IRC Network."},
        {":irc.example.net 404 alpha #c :Cannot send", "ERROR:  Cannot send to #c."},
        {":irc.example.net 405 alpha #c :Too many",
         "ERROR:  The IRC Server won't allow you to join any more channels."},
        {":irc.example.net 407 alpha bob :Duplicate",
         "ERROR: Duplicate recipients. No message send to bob."},
        {":irc.example.net 411 alpha PRIVMSG :No recipient",
         "ERROR: No recipient given for this command: PRIVMSG"},
        {":irc.example.net 412 alpha x :No text", "ERROR: No text to send"},
        {":irc.example.net 421 alpha FOO :Unknown command", "ERROR: Unknown command: FOO"},
        {":irc.example.net 422 alpha x :MOTD missing", "ERROR: Server has no MOTD."},
        {":irc.example.net 442 alpha #c :not on", "ERROR: You're not on #c"},
        {":irc.example.net 443 alpha bob #c :is already on channel",
         "ERROR: bob #c :is already on channel"},
        {":irc.example.net 482 alpha #c :You're not channel operator",
         "ERROR: #c :You're not channel operator"},
        {":irc.example.net 471 alpha #c :full", "ERROR: Can't Join #c because it is full."},
        {":irc.example.net 473 alpha #c :invite", "ERROR: #c is Invite-Only.  You can't Join it."},
        {":irc.example.net 474 alpha #c :banned",
         "ERROR: Can't Join #c.  You're Banned from this Channel."},
        {":irc.example.net 475 alpha #c :key", "ERROR: Wrong Channel Password."},
        {":irc.example.net 301 alpha bob :gone fishing", "bob is AWAY (gone fishing)"},
        {":irc.example.net 334 alpha :LIST syntax",
         "Unable to get Channel List.  Enable 'Special Processing' then try again."},
    };
    for (const auto& c : cases) {
        feed(c.line);
        EXPECT_EQ(status(), c.status) << c.line;
    }
    // Error rows without a blank in their rest do nothing.
    feed(":irc.example.net 404 alpha lonely");
    // The status still holds the last case's 334 text, so the lone 404 left it untouched.
    EXPECT_EQ(status(), "Unable to get Channel List.  Enable 'Special Processing' then try again.");
}

TEST_F(NumericRepliesTest, UserCountsReachTheStatusLineAndServerMessages) {
    feed(":irc.example.net 251 alpha :There are 5 users and 0 services on 1 servers");
    // The 252 adds its operator count to the user line kept from the 251.
    feed(":irc.example.net 252 alpha 2 :operator(s) online");
    EXPECT_EQ(status(), "There are 5 users and 0 services on 1 servers, 2 operator(s) online");
    // The 254 replaces the status line instead of adding to it, and it also records the count in
    // the channel listing and the server messages.
    feed(":irc.example.net 254 alpha 42 :channels formed");
    EXPECT_EQ(status(), "42 channels formed");
    EXPECT_EQ(client->channelList().serverChannelCount(), 42);
    EXPECT_EQ(lastLine(*client->conversations().serverMessages()), "42 channels formed");
}

// Replies of today's servers put parameters before their text: the server messages show
// the text people read, and replies the client has no use for are shown when they say
// something, not dropped.
TEST_F(NumericRepliesTest, ServerMessagesShowTheTextOfReplies) {
    const struct {
        const char* line;
        const char* shown;  // nullptr: nothing new is shown
    } cases[] = {
        {"265 alpha 1 1 :Current local users: 1, Max: 1", "Current local users: 1, Max: 1"},
        {"266 alpha :Current global users: 3", "Current global users: 3"},
        {"372 alpha :- hi :) there", "- hi :) there"},
        {"004 alpha irc.example.net ngircd-26 abc defg", "irc.example.net ngircd-26 abc defg"},
        {"396 alpha cloak.example :is now your displayed host",
         "cloak.example is now your displayed host"},
        {"042 alpha 9XAAAAAAA :your unique ID", "9XAAAAAAA your unique ID"},
        {"900 alpha alpha!a@h acct :You are now logged in as acct",
         "alpha!a@h acct You are now logged in as acct"},
        {"477 alpha #reg :You need to be identified to join",
         "#reg You need to be identified to join"},
        {"333 alpha #c bob 1700000000", nullptr},  // no text for people
        {"999 alpha :", nullptr},
    };
    Tpickeritem& messages = *client->conversations().serverMessages();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Comparing with the last line before each feed lets a nullptr case show that nothing was
        // added.
        const std::string before = lastLine(messages);
        feed(std::string(":irc.example.net ") + c.line);
        EXPECT_EQ(lastLine(messages), c.shown ? c.shown : before);
    }
}

TEST_F(NumericRepliesTest, JoinFillsTheNickListTopicAndMyStatus) {
    Tpickeritem& channel = client->conversations().openchannel("#nalvo");
    feed(":irc.example.net 332 alpha #nalvo :Welcome \x02home\x02");
    // The topic keeps its formatting bytes; the title shows it with them removed.
    EXPECT_EQ(channel.topic, "Welcome \x02home\x02");
    EXPECT_EQ(channel.title, "#nalvo: Welcome home");
    // The server announced more ranks than operator and voice.
    feed(":irc.example.net 005 alpha PREFIX=(qaohv)~&@%+ :are supported");
    // With the announced PREFIX, ranked nicks sort in PREFIX order, then plain nicks by name.
    feed(":irc.example.net 353 alpha = #nalvo :zed @amy +bob ~own &adm %half alpha");
    const NickList& nicks = *channel.nicklist;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < nicks.count(); ++i)
        items.push_back(nicks.shownText(i));
    EXPECT_EQ(items,
              (std::vector<std::string>{"~own", "&adm", "@amy", "%half", "+bob", "alpha", "zed"}));
    // alpha came without a prefix, so its status is Slime. A later 353 with @alpha raises it to
    // Op.
    EXPECT_EQ(channel.mystatus, MyStatus::Slime);
    feed(":irc.example.net 353 alpha @ #nalvo :@alpha");
    EXPECT_EQ(channel.mystatus, MyStatus::Op);
    // Lines with missing parts change nothing.
    feed(":irc.example.net 353 alpha = nochannel :x");
    feed(":irc.example.net 353 alpha = #nalvo");
    feed(":irc.example.net 332 alpha");
    // Still the seven nicks from the first 353: the second only changed alpha's rank, and the
    // broken lines added nobody.
    EXPECT_EQ(nicks.count(), 7u);
}

// The user's own join tells the topic, who set it and when, and who is there, once the names
// have all come; a later NAMES (or a TOPIC) tells it no more.
TEST_F(NumericRepliesTest, JoiningTellsTheTopicItsSetterAndTheCountsOnce) {
    const auto lines = [](const Tpickeritem& conversation) {
        return appendedLines(*conversation.chatview);
    };
    feed(":alpha!al@home JOIN :#home");
    feed(":irc.example.net 332 alpha #home :Welcome \x1dhome\x1d");
    feed(":irc.example.net 333 alpha #home dave!d@example.org 1796117400");
    feed(
        ":irc.example.net 353 alpha = #home :@dave erin\r\n"
        ":irc.example.net 353 alpha = #home :frank alpha");
    Tpickeritem& home = *client->conversations().findchannel("#home");
    // Nothing is shown before the 366; the 332, the 333 and both 353s are only collected.
    EXPECT_TRUE(lines(home).empty());
    feed(":irc.example.net 366 alpha #home :End of NAMES list.");
    // The topic is shown without its formatting, and the setter by nick alone from the 333's mask.
    // The time is formatted from the 333's timestamp. The count sums both 353s: 4 users, with dave
    // the one op.
    const std::vector<std::string> told = {"*** Topic: Welcome home",
                                           "*** Topic set by dave on 12/01/2026 at 09:30:00",
                                           "*** 4 users: 1 op, 0 voiced, 3 others"};
    EXPECT_EQ(lines(home), told);
    EXPECT_EQ(home.topicSetBy, "dave");

    feed(
        ":irc.example.net 353 alpha = #home :@dave erin frank alpha bea\r\n"
        ":irc.example.net 366 alpha #home :End of NAMES list.");
    feed(":dave!d@example.org TOPIC #home :new");
    // Only the TOPIC change adds a line; the second NAMES round, with the new nick bea, shows
    // nothing.
    EXPECT_EQ(lines(home).size(), told.size() + 1);
    // A channel without a topic says so; the setter's line needs a 333.
    feed(
        ":alpha!al@home JOIN :#bare\r\n:irc.example.net 353 alpha = #bare :@alpha\r\n"
        ":irc.example.net 366 alpha #bare :End of NAMES list.");
    // Without a 332 the join says no topic is set, and without a 333 no setter line appears.
    EXPECT_EQ(
        lines(*client->conversations().findchannel("#bare")),
        (std::vector<std::string>{"*** No topic is set.", "*** 1 user: 1 op, 0 voiced, 0 others"}));
}

TEST_F(NumericRepliesTest, ChannelListIsCollectedFilteredAndArchived) {
    // Adult topics are dropped from the shown list, but the archive keeps them.
    client->channelList().filter().removeAdultTopics = true;
    feed(":irc.example.net 321 alpha Channel :Users  Name");
    EXPECT_EQ(status(), "Receiving Channel List...");
    // #b's topic starts with a colour code, which the entry leaves out.
    feed(
        ":irc.example.net 322 alpha #b 3 :\x03"
        "4hi");
    feed(":irc.example.net 322 alpha #a 12 :talk about anything");
    feed(":irc.example.net 322 alpha #xxx 9 :adult stuff");
    // Six 322 lines are received; four become entries, and two of those are shown.
    feed(":irc.example.net 322 alpha #big 900 :too many");
    feed(":irc.example.net 322 alpha # 3 :too short a name");
    feed(":irc.example.net 322 alpha #nocolon 3");
    feed(":irc.example.net 323 alpha :End of LIST");

    const ChannelListing& list = client->channelList();
    ASSERT_EQ(list.entries().size(), 4u);
    const std::string entry = list.entries()[0];
    // Each entry has a fixed layout: the name padded to 25 characters, 7 characters of count
    // field, then 5 for the cleaned topic, so 25 + 7 + 5 = 37 here.
    EXPECT_EQ(entry.size(), 37u);
    EXPECT_EQ(entry, "#b" + std::string(23, ' ') + "  3    " + "   hi");
    EXPECT_EQ(list.shown().size(), 2u);
    // Shown entries are sorted by name, so #a comes before #b though it arrived later.
    EXPECT_EQ(list.shown()[0].name(), "#a");  // in name order
    EXPECT_EQ(list.receivedCount(), 6);
    EXPECT_TRUE(statusShows("Channel List Archived as irc_example_net.chn"));
    // The "of" figure is the received count, 6, not the 4 entries.
    EXPECT_EQ(status(), "Channel List Ready (2 of 6 Channels shown).");

    std::ifstream archive(folder() / "logs" / "irc_example_net.chn");
    std::stringstream text;
    text << archive.rdbuf();
    // The archive starts with the received count on a line of its own.
    EXPECT_EQ(text.str().substr(0, 2), "6\n");
    EXPECT_NE(text.str().find("#xxx"), std::string::npos);  // every entry is archived
}

TEST(ChannelListingNames, ArchiveNameReplacesDotsAndAnythingUnsafe) {
    // Dots become underscores and ".chn" is added.
    EXPECT_EQ(ChannelListing::archiveName("irc.example.net"), "irc_example_net.chn");
    // Slashes and dots become underscores one for one, so "../etc/x" gives "___etc_x.chn".
    EXPECT_EQ(ChannelListing::archiveName("../etc/x"), "___etc_x.chn");
}

}  // namespace
}  // namespace nalvo::test

namespace nalvo::test {
namespace {

// Records each hand-off as a short text, so one comparison can check the order and arguments of
// every call.
class RecordingNumericPeers : public NumericPeers {
  public:
    void channelModes(const std::string& text) override { calls.push_back("modes " + text); }
    void userhostReply(const std::string& nick, const std::string& host) override {
        calls.push_back("userhost " + nick + " " + host);
    }
    void namesReply(const std::string& channel, const std::string& names) override {
        calls.push_back("names " + channel + " " + names);
    }
    void namesEnd(const std::string& channel) override { calls.push_back("namesEnd " + channel); }
    void banReply(const std::string& channel, const std::string& mask) override {
        calls.push_back("ban " + channel + " " + mask);
    }
    void banListEnd(const std::string& channel) override { calls.push_back("banEnd " + channel); }
    // Only the event name is recorded; the conversation and the arguments are not.
    void raiseEvent(Tpickeritem*, const std::string& name,
                    const std::vector<std::string>&) override {
        calls.push_back("event " + name);
    }
    void isonReply(const std::string& names) override { calls.push_back("ison " + names); }
    void monitorReply(int numeric, const std::string& targets) override {
        calls.push_back("monitor " + std::to_string(numeric) + " " + targets);
    }
    void whoisReply(int numeric, const IrcMessage&) override {
        calls.push_back("whois " + std::to_string(numeric));
    }
    void setChannelListEnabled(bool on) override {
        calls.push_back(std::string("channelList ") + (on ? "on" : "off"));
    }
    std::vector<std::string> calls;
};

TEST_F(NumericRepliesTest, AnswersForRequestsAndModesAreHandedOn) {
    RecordingNumericPeers peers;
    // Built over the client's own parts but with the recording peers, so every hand-off shows up
    // in peers.calls.
    NumericReplies replies(
        {client->conversations(), client->connection(), client->channelList(), peers, folder()});
    const auto run = [&](const std::string& line) {
        const IrcMessage reply = parseIrcMessage(line);
        // Each line fed here has the user's nick and at least one more parameter.
        ASSERT_GE(reply.params.size(), 2u);
        replies.handle(std::stoi(reply.command), reply);
    };
    run(":irc 324 alpha #c +tnl 20");
    run(":irc 302 alpha :bob=+bob@host.example ");
    run(":irc 302 alpha :nobody");
    run(":irc 353 alpha = #other :@x y");
    run(":irc 366 alpha #other :End of NAMES list");
    run(":irc 367 alpha #c *!*@bad.example setter 12345");
    // A 367 with nothing after its mask is not handed on.
    run(":irc 367 alpha #c lonely");
    run(":irc 368 alpha #c :End of Channel Ban List");
    run(":irc 730 alpha :bob!b@h.example,carol!c@h");
    run(":irc 731 alpha :dave");
    // The 732 and the 733 give no call, and the 734 passes its target list without the count.
    run(":irc 732 alpha :bob,carol");
    run(":irc 733 alpha :End of MONITOR list");
    run(":irc 734 alpha 2 erin,fred :Monitor list is full.");
    EXPECT_EQ(peers.calls, (std::vector<std::string>{
                               "modes #c +tnl 20", "userhost bob host.example", "names #other @x y",
                               "namesEnd #other", "ban #c *!*@bad.example", "banEnd #c",
                               "monitor 730 bob!b@h.example,carol!c@h", "monitor 731 dave",
                               "monitor 734 erin,fred"}));
}

}  // namespace
}  // namespace nalvo::test
