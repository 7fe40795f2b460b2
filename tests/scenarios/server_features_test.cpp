#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// What ngircd announces about itself when a user logs in.
constexpr const char* kNgircdFeatures =
    ":irc.example.net 005 alpha RFC2812 IRCD=ngIRCd CHARSET=UTF-8 CASEMAPPING=ascii "
    "PREFIX=(qaohv)~&@%+ CHANTYPES=#&+ CHANMODES=beI,k,l,imMnOPQRstVz CHANLIMIT=#&+:10 "
    ":are supported on this server";

// The whole client logged in as alpha; each test tells what the server announced.
class ServerFeaturesTest : public ClientScenario {
  protected:
    Tpickeritem& join(const std::string& channel, const std::string& names) {
        feed(":alpha!al@home JOIN :" + channel + "\r\n:irc.example.net 353 alpha = " + channel +
             " :" + names + "\r\n:irc.example.net 366 alpha " + channel + " :End of NAMES");
        Tpickeritem* record = client->conversations().findchannel(channel);
        EXPECT_NE(record, nullptr);
        record->chatview->setViewSize(4000, 400);
        return *record;
    }
    // The nick list as the user reads it, top to bottom.
    static Strings shownNicks(const Tpickeritem& channel) {
        Strings out;
        for (std::size_t i = 0; i < channel.nicklist->count(); ++i)
            out.push_back(channel.nicklist->shownText(i));
        return out;
    }
    static Strings lines(const Tpickeritem& record) {
        Strings out;
        const Tchattext& view = *record.chatview;
        for (const tword& word : view.words()) {
            if (word.linestart) out.emplace_back();
            out.back() += view.wordText(word);
        }
        return out;
    }
    Tpickeritem* privateChat(const std::string& nick) const {
        return client->conversations().findprivate(nick);
    }
};

TEST_F(ServerFeaturesTest, AnnouncedRanksAndModeParametersDecideTheNickList) {
    feed(kNgircdFeatures);
    Tpickeritem& d = join("#d", "@alpha ~owner &admin %half +voice bob carol");
    EXPECT_EQ(shownNicks(d),
              (Strings{"~owner", "&admin", "@alpha", "%half", "+voice", "bob", "carol"}));
    EXPECT_EQ(d.mystatus, MyStatus::Op);

    const struct {
        const char* mode;
        Strings nicks;
        Strings shown;
    } cases[] = {
        // h takes a nick: bob is half-operator and carol voiced, not "bbob" and "ccarol".
        {"+hv bob carol",
         {"~owner", "&admin", "@alpha", "%bob", "%half", "+carol", "+voice"},
         {"*** op has given bob Half-Ops.", "*** op has given carol Voice."}},
        // e is a list mode: the mask is its parameter and carol is the one opped.
        {"+eo *!*@x carol",
         {"~owner", "&admin", "@alpha", "@carol", "%bob", "%half", "+voice"},
         {"*** op has given carol Ops."}},
        {"+q-a bob admin",
         {"~bob", "~owner", "@alpha", "@carol", "%half", "+voice", "admin"},
         {"*** op has given bob Owner.", "*** op has taken Admin from admin."}},
        // k always takes its parameter, l only when set; the flags none.
        {"-k+l-l+Mi secret 20",
         {"~bob", "~owner", "@alpha", "@carol", "%half", "+voice", "admin"},
         {"*** op has removed Channel Password.", "*** op has set Channel User Limit to 20.",
          "*** op has removed Channel User Limit.",
          "*** op has changed the Channel Mode to: Invite Only."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::size_t before = lines(d).size();
        feed(std::string(":op!o@h.example MODE #d ") + c.mode);
        EXPECT_EQ(shownNicks(d), c.nicks);
        const Strings all = lines(d);
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.shown);
    }
    EXPECT_TRUE(d.inviteonly);
    EXPECT_FALSE(d.limitset);

    // A rank given to the user decides the user's own status when it is the highest held.
    feed(":op!o@h.example MODE #d +h alpha");
    EXPECT_EQ(d.mystatus, MyStatus::Op);
    feed(":op!o@h.example MODE #d -o alpha");
    EXPECT_EQ(d.mystatus, MyStatus::Voice);
    feed(":op!o@h.example MODE #d +a alpha");
    EXPECT_EQ(d.mystatus, MyStatus::Op);
}

// A member keeps every rank given until it is taken and is shown with the highest: taking
// one rank leaves the others, giving a lower one hides nothing. NAMES with multi-prefix names
// every rank a member holds.
TEST_F(ServerFeaturesTest, EveryRankAMemberHoldsIsKeptAndTheHighestShown) {
    feed(kNgircdFeatures);
    Tpickeritem& d = join("#d", "~@alpha @+bob carol dave");
    const auto shownOf = [&](const std::string& nick) {
        const int index = d.nicklist->find(nick);
        return index < 0 ? std::string("gone")
                         : d.nicklist->shownText(static_cast<std::size_t>(index));
    };
    const struct Step {
        const char* modes;
        const char* shown;
        MyStatus mine;  // the user's own status after the step
    } steps[] = {
        {"+qaohv carol carol carol carol carol", "~carol", MyStatus::Op},
        {"-v carol", "~carol", MyStatus::Op},
        {"-q carol", "&carol", MyStatus::Op},
        {"-a carol", "@carol", MyStatus::Op},
        {"-o carol", "%carol", MyStatus::Op},
        {"-h carol", "carol", MyStatus::Op},
        {"+h dave", "%dave", MyStatus::Op},
        {"+o dave", "@dave", MyStatus::Op},
        {"-h dave", "@dave", MyStatus::Op},
        {"+h dave", "@dave", MyStatus::Op},
        {"-o dave", "%dave", MyStatus::Op},
        {"-o bob", "+bob", MyStatus::Op},
        {"-v+v bob bob", "+bob", MyStatus::Op},
        {"-q alpha", "@alpha", MyStatus::Op},
        {"+v-o alpha alpha", "+alpha", MyStatus::Voice},
        {"-v alpha", "alpha", MyStatus::Slime},
        {"-v alpha", "alpha", MyStatus::Slime},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.modes);
        feed(std::string(":op!o@h.example MODE #d ") + step.modes);
        const std::string modes = step.modes;
        EXPECT_EQ(shownOf(modes.substr(modes.rfind(' ') + 1)), step.shown);
        EXPECT_EQ(d.mystatus, step.mine);
    }
    EXPECT_EQ(shownNicks(d), (Strings{"%dave", "+bob", "alpha", "carol"}));
}

TEST_F(ServerFeaturesTest, AnnouncedChannelTypesRouteMessagesNamesAndCommands) {
    feed(kNgircdFeatures);
    Tpickeritem& loc = join("&loc", "alpha &dave");
    EXPECT_EQ(shownNicks(loc), (Strings{"&dave", "alpha"}));

    feed(
        ":dave!d@h.example PRIVMSG &loc :local news\r\n"
        ":dave!d@h.example NOTICE &loc :local notice\r\n"
        ":dave!d@h.example PRIVMSG &loc :\x01"
        "ACTION waves\x01");
    EXPECT_EQ(lines(loc), (Strings{"*** No topic is set.", "*** 2 users: 1 op, 0 voiced, 1 other",
                                   "<dave> local news", "-dave- local notice", "*dave waves"}));
    EXPECT_EQ(privateChat("dave"), nullptr);

    // Typed commands know the server's channels: "/part &loc" names a channel to leave, and
    // "/query +chan" is no nickname.
    server->takeWritten();
    client->commands().runcommand(&loc, ConversationClass::Channel, "&loc", "/cycle &loc");
    EXPECT_EQ(server->takeWritten(), "PART &loc\r\nJOIN &loc\r\n");
    client->commands().runcommand(&loc, ConversationClass::Channel, "&loc", "/query +chan");
    EXPECT_EQ(privateChat("+chan"), nullptr);
}

TEST_F(ServerFeaturesTest, AFloodInALocalChannelKeepsTheNickname) {
    feed(kNgircdFeatures);
    join("&loc", "alpha dave");
    client->settings().ignore.floodProtection = true;
    client->settings().ignore.floodLines = 3;
    server->takeWritten();
    for (int i = 0; i < 6; ++i)
        feed(":dave!d@h PRIVMSG &loc :line " + std::to_string(i));
    EXPECT_TRUE(
        statusShows("WARNING!  dave is Flooding you and has been placed on the Ignore List."));
    EXPECT_EQ(server->takeWritten().find("NICK "), std::string::npos);
}

TEST_F(ServerFeaturesTest, WithoutAnnouncementTheClassicRulesHold) {
    // No 005: only "#" names channels, "@" and "+" are the ranks, b k l take parameters.
    Tpickeritem& c = join("#c", "alpha @bob +carol ~dave");
    EXPECT_EQ(shownNicks(c), (Strings{"@bob", "+carol", "alpha", "~dave"}));
    feed(":bob!b@h.example MODE #c +hv carol dave");
    EXPECT_EQ(shownNicks(c), (Strings{"@bob", "+carol", "alpha", "~dave"}));
    EXPECT_EQ(lines(c).back(), "*** bob has given carol Voice.");

    // An operator given voice stays an operator, and keeps the voice when the ops are taken.
    feed(":bob!b@h.example MODE #c +v bob");
    EXPECT_EQ(shownNicks(c), (Strings{"@bob", "+carol", "alpha", "~dave"}));
    feed(":bob!b@h.example MODE #c -o bob");
    EXPECT_EQ(shownNicks(c), (Strings{"+bob", "+carol", "alpha", "~dave"}));
    feed(":bob!b@h.example MODE #c -v bob");
    EXPECT_EQ(shownNicks(c), (Strings{"+carol", "alpha", "bob", "~dave"}));

    feed(":dave!d@h.example PRIVMSG &loc :psst");
    ASSERT_NE(privateChat("dave"), nullptr);
    EXPECT_EQ(lines(*privateChat("dave")).back(), "<dave> psst");
}

TEST_F(ServerFeaturesTest, CaseMappingDecidesWhichNamesAreTheSame) {
    const struct {
        const char* mapping;
        bool bracketsFold;
        bool tildeFolds;
    } cases[] = {
        {"rfc1459", true, true},
        {"strict-rfc1459", true, false},
        {"ascii", false, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapping);
        const std::string channel = "#r" + std::to_string(++round) + "[x]";
        feed(std::string(":irc.example.net 005 alpha CASEMAPPING=") + c.mapping +
             " :are supported");
        Tpickeritem& record = join(channel, "alpha Bob[1] zed~");
        // The server writes the channel and the nicks in another case.
        const std::string folded = "#R" + std::to_string(round) + "{X}";
        feed(":bob{1}!b@h.example PRIVMSG " + folded + " :hi\r\n:ZED^!z@h.example PART " + channel);
        EXPECT_EQ(client->conversations().findchannel(folded) == &record, c.bracketsFold);
        const Strings shown = lines(record);
        EXPECT_EQ(std::find(shown.begin(), shown.end(), "<bob{1}> hi") != shown.end(),
                  c.bracketsFold);
        EXPECT_EQ(record.nicklist->find("zed~") < 0, c.tildeFolds);
        EXPECT_EQ(record.nicklist->find("BOB{1}") >= 0, c.bracketsFold);
    }
}

TEST_F(ServerFeaturesTest, NetworkNameIsShownOnTheStatusLine) {
    feed(":irc.example.net 005 alpha NETWORK=Example\\x20Net :are supported");
    EXPECT_TRUE(statusShows("Connected to the Example Net network."));
}

// A server that announces UTF8ONLY is sent nothing but UTF-8: text in another encoding (an
// imported away text, bytes typed raw) goes out as the client shows it, re-encoded.
TEST_F(ServerFeaturesTest, AUtf8OnlyServerIsSentNothingButUtf8) {
    Tpickeritem& c = join("#c", "alpha bob");
    client->settings().messages.away = "parti \x80";
    const auto sent = [&](const std::string& command) {
        server->takeWritten();
        client->commands().runcommand(&c, ConversationClass::Channel, "#c", command);
        return server->takeWritten();
    };
    EXPECT_EQ(sent("/quote PRIVMSG #c :caf\xE9"), "PRIVMSG #c :caf\xE9\r\n")
        << "other servers get the bytes as they are";

    feed(":irc.example.net 005 alpha UTF8ONLY :are supported");
    const struct {
        const char* command;
        const char* wire;
    } cases[] = {
        {"/quote PRIVMSG #c :caf\xE9", "PRIVMSG #c :caf\xC3\xA9\r\n"},
        {"/quote PRIVMSG #c :d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC",
         "PRIVMSG #c :d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC\r\n"},
        {"/away", "AWAY :parti \xE2\x82\xAC\r\n"},
    };
    for (const auto& step : cases)
        EXPECT_EQ(sent(step.command), step.wire) << step.command;

    feed(":irc.example.net 005 alpha -UTF8ONLY :are supported");
    EXPECT_EQ(sent("/quote PRIVMSG #c :caf\xE9"), "PRIVMSG #c :caf\xE9\r\n");
}
}  // namespace
}  // namespace nalvo::test
