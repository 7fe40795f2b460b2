#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "core/menus/menu_dialogs.h"
#include "fakes/recording_menu_dialogs.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using E = MenuEntry;
using Strings = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The conversation menu of the whole client: a channel #chan where alpha is operator among
// bob, carol and dave, a private chat with bob and a DCC chat with carol. The test plays the
// server and answers the menu's dialogs.
class ConversationMenuTest : public ClientScenario {
  protected:
    ConversationMenuTest() {
        menu().setDialogs(dialogs);
        feed(
            ":alpha!a@example.org JOIN :#chan\r\n"
            ":irc.example.net 353 alpha = #chan :@alpha bob carol dave\r\n"
            ":irc.example.net 366 alpha #chan :End of NAMES list.");
        chan = client->conversations().findchannel("#chan");
        privateChat = &client->conversations().openprivate("bob", "b@example.org");
        dccChat = &client->conversations().opendccchat("carol", "192.0.2.9");
        server->takeWritten();
    }

    ConversationMenu& menu() { return client->conversationMenu(); }
    void select(const Strings& nicks) {
        NickList& list = *chan->nicklist;
        list.clearSelection();
        for (const std::string& nick : nicks)
            list.setSelected(static_cast<std::size_t>(list.find(nick)), true);
    }
    MenuState open(Tpickeritem& record) {
        const std::optional<MenuState> state = menu().open(record.id());
        EXPECT_TRUE(state.has_value());
        return state.value_or(MenuState{});
    }
    void choose(Tpickeritem& record, E entry) {
        open(record);
        menu().choose(entry);
    }
    // The lines sent to the server since the last call.
    Strings sent() {
        Strings lines;
        const std::string written = server->takeWritten();
        for (std::size_t start = 0, end; (end = written.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(written.substr(start, end - start));
        return lines;
    }
    // The lines of a chat view, as appended.
    static Strings lines(const Tpickeritem& conversation) {
        const Tchattext& view = *conversation.chatview;
        Strings out;
        for (const tword& word : view.words()) {
            if (out.empty() || word.linestart) out.emplace_back();
            out.back() += view.wordText(word);
        }
        return out;
    }

    RecordingMenuDialogs dialogs;
    Tpickeritem* chan = nullptr;
    Tpickeritem* privateChat = nullptr;
    Tpickeritem* dccChat = nullptr;
};

// What each kind of conversation shows when the menu opens, in each state that matters.
TEST_F(ConversationMenuTest, OpeningSetsVisibilityChecksAndEnabledStates) {
    enum class In { Channel, Private, Dcc };
    struct Case {
        const char* what;
        In in;
        std::function<void(Tpickeritem&)> setUp;
        E entry;
        MenuEntryState expected;
    };
    const auto none = [](Tpickeritem&) {};
    const auto notOp = [](Tpickeritem& r) { r.mystatus = MyStatus::Voice; };
    const MenuEntryState shown{true, true, false, false};
    const MenuEntryState greyed{true, false, false, false};
    const MenuEntryState hidden{false, true, false, false};
    const MenuEntryState marked{true, true, true, true};
    const MenuEntryState unmarked{true, true, true, false};
    const std::vector<Case> cases = {
        {"operator may give ops", In::Channel, none, E::GiveOps, shown},
        {"operator may kick-ban", In::Channel, none, E::KickBan, shown},
        {"operator may set a key", In::Channel, none, E::Password, shown},
        {"others may not give ops", In::Channel, notOp, E::GiveOps, greyed},
        {"others may not remove voice", In::Channel, notOp, E::RemoveVoice, greyed},
        {"others may not kick", In::Channel, notOp, E::Kick, greyed},
        {"others may not ban", In::Channel, notOp, E::Ban, greyed},
        {"others may not set a limit", In::Channel, notOp, E::UserLimit, greyed},
        {"others may see the ban list", In::Channel, notOp, E::ShowBanList, shown},
        {"others may ignore", In::Channel, notOp, E::Ignore5, shown},
        {"others may set an open topic", In::Channel, notOp, E::Topic, shown},
        {"others may not set a guarded topic", In::Channel,
         [](Tpickeritem& r) {
             r.mystatus = MyStatus::Slime;
             r.topicops = true;
         },
         E::Topic, greyed},
        {"operator sets a guarded topic", In::Channel, [](Tpickeritem& r) { r.topicops = true; },
         E::Topic, shown},
        {"mode set is marked", In::Channel, [](Tpickeritem& r) { r.moderated = true; },
         E::Moderated, marked},
        {"mode unset is unmarked", In::Channel, none, E::Secret, unmarked},
        {"others see the mode marks greyed",
         In::Channel,
         [](Tpickeritem& r) {
             r.mystatus = MyStatus::Slime;
             r.inviteonly = true;
         },
         E::InvitationOnly,
         {true, false, true, true}},
        {"joins shown are marked", In::Channel, none, E::Joins, marked},
        {"parts hidden are unmarked", In::Channel, [](Tpickeritem& r) { r.hideparts = true; },
         E::Parts, unmarked},
        {"sound on is marked", In::Channel, none, E::EnableSound, marked},
        {"sound off is unmarked", In::Private, [](Tpickeritem& r) { r.soundon = false; },
         E::EnableSound, unmarked},
        {"a chat not logged is unmarked", In::Dcc, none, E::LogToFile, unmarked},
        {"untile hides while not tiled", In::Channel, none, E::Untile, hidden},
        {"untile shows on a tile", In::Private,
         [](Tpickeritem& r) { r.pickerstate = RowState::FirstTile; }, E::Untile, shown},
        {"a channel offers a private chat", In::Channel, none, E::PrivateChat, shown},
        {"a channel offers a DCC chat", In::Channel, none, E::DccChat, shown},
        {"a channel shows its topic", In::Channel, none, E::ShowTopic, shown},
        {"a private chat has no channel submenu", In::Private, none, E::Channel, hidden},
        {"a private chat has no server messages", In::Private, none, E::ServerMessages, hidden},
        {"a private chat has no topic", In::Private, none, E::ShowTopic, hidden},
        {"a private chat plays no sound to a channel", In::Private, none, E::PlaySoundToChannel,
         hidden},
        {"a private chat gives no ops", In::Private, none, E::GiveOps, hidden},
        {"a private chat kicks nobody", In::Private, none, E::Kick, hidden},
        {"a private chat bans nobody", In::Private, none, E::KickBan, hidden},
        {"a private chat has no ban list", In::Private, none, E::ShowBanList, hidden},
        {"a private chat has no user list", In::Private, none, E::RefreshUserList, hidden},
        {"a private chat keeps ignore", In::Private, none, E::Ignore, shown},
        {"a private chat offers a DCC chat", In::Private, none, E::DccChat, shown},
        {"a private chat offers no private chat", In::Private, none, E::PrivateChat, hidden},
        {"a DCC chat offers a private chat", In::Dcc, none, E::PrivateChat, shown},
        {"a DCC chat offers no DCC chat", In::Dcc, none, E::DccChat, hidden},
        {"a DCC chat gives no voice", In::Dcc, none, E::GiveVoice, hidden},
        {"a DCC chat keeps the inquiries", In::Dcc, none, E::WhoIs, shown},
        {"a DCC chat keeps the theme", In::Dcc, none, E::ChangeTheme, shown},
    };
    for (const Case& c : cases) {
        Tpickeritem& record = c.in == In::Channel   ? *chan
                              : c.in == In::Private ? *privateChat
                                                    : *dccChat;
        record.mystatus = MyStatus::Op;
        record.topicops = record.moderated = record.inviteonly = false;
        record.hideparts = false;
        record.soundon = true;
        record.pickerstate = RowState::Hidden;
        c.setUp(record);
        EXPECT_EQ(open(record)[c.entry], c.expected) << c.what;
    }
}

// The operator entries follow the user's highest rank: voice given to an operator and taken
// again leaves an operator.
TEST_F(ConversationMenuTest, OperatorEntriesFollowTheUsersHighestRank) {
    const struct {
        const char* mode;
        bool op;
    } steps[] = {
        {"+v alpha", true},  {"-v alpha", true}, {"+v alpha", true},
        {"-o alpha", false}, {"+o alpha", true}, {"-v alpha", true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        feed(std::string(":bob!b@h MODE #chan ") + step.mode);
        EXPECT_EQ(open(*chan)[E::GiveOps].enabled, step.op);
        EXPECT_EQ(open(*chan)[E::Kick].enabled, step.op);
    }
}

TEST_F(ConversationMenuTest, OpeningALoggedConversationMarksLogToFile) {
    client->conversations().startLogging(*chan);
    EXPECT_TRUE(open(*chan)[E::LogToFile].checked);
    menu().choose(E::LogToFile);
    EXPECT_FALSE(chan->log.isLogging());
    EXPECT_FALSE(open(*chan)[E::LogToFile].checked);
}

TEST_F(ConversationMenuTest, FixedEntriesAndClosedConversationsHaveNoMenu) {
    EXPECT_FALSE(menu().open(client->conversations().serverMessages()->id()));
    const std::uint64_t gone = privateChat->id();
    client->conversations().closeprivate("bob");
    EXPECT_FALSE(menu().open(gone));
}

// The lines each entry sends for the nicks selected in the channel's nick list.
TEST_F(ConversationMenuTest, EntriesSendTheirLinesForTheSelectedNicks) {
    struct Case {
        E entry;
        Strings selected;
        Strings lines;
    };
    const std::vector<Case> cases = {
        {E::GiveOps, {"bob"}, {"MODE #chan +o bob"}},
        {E::GiveOps, {"bob", "dave"}, {"MODE #chan +o bob", "MODE #chan +o dave"}},
        {E::RemoveOps, {"carol", "bob"}, {"MODE #chan -o bob", "MODE #chan -o carol"}},
        {E::GiveVoice, {"dave"}, {"MODE #chan +v dave"}},
        {E::RemoveVoice, {"bob", "carol"}, {"MODE #chan -v bob", "MODE #chan -v carol"}},
        {E::Kick, {"bob"}, {"Kick #chan :bob"}},
        {E::Kick, {"bob", "carol", "dave"}, {"Kick #chan :bob"}},
        {E::KickBan, {"bob", "carol", "dave"}, {"WHOIS bob", "WHOIS carol", "WHOIS dave"}},
        {E::Ban, {"carol"}, {"WHOIS carol"}},
        {E::Ignore30, {"bob", "dave"}, {"WHOIS bob", "WHOIS dave"}},
        {E::WhoIs, {"bob", "carol"}, {"WHOIS bob"}},
        {E::Version, {"carol"}, {"PRIVMSG carol :\x01VERSION\x01"}},
        {E::Time, {"dave"}, {"PRIVMSG dave :\x01TIME\x01"}},
        {E::LookupIp, {"bob", "carol"}, {"USERHOST bob"}},
        {E::ShowBanList, {}, {"MODE #chan b"}},
        {E::RefreshUserList, {}, {"NAMES #chan"}},
        {E::Moderated, {}, {"MODE #chan +m"}},
        {E::NoOutsideMessages, {}, {"MODE #chan +n"}},
        // Entries for a selected nick do nothing without one.
        {E::GiveOps, {}, {}},
        {E::Kick, {}, {}},
        {E::KickBan, {}, {}},
        {E::WhoIs, {}, {}},
        {E::PrivateChat, {}, {}},
    };
    for (const Case& c : cases) {
        select(c.selected);
        choose(*chan, c.entry);
        EXPECT_EQ(sent(), c.lines) << menuCaption(c.entry) << " for " << c.selected.size();
        client->requests().discardrequests();
    }
}

TEST_F(ConversationMenuTest, AllAsksEverySelectedNickFourQuestions) {
    select({"bob", "carol"});
    choose(*chan, E::All);
    const Strings lines = sent();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "WHOIS bob");
    EXPECT_EQ(lines[1], "PRIVMSG bob :\x01TIME\x01");
    EXPECT_THAT(lines[2], StartsWith("PRIVMSG bob :\x01PING "));
    EXPECT_EQ(lines[3], "PRIVMSG bob :\x01VERSION\x01");
    EXPECT_EQ(lines[4], "WHOIS carol");
    EXPECT_EQ(lines[7], "PRIVMSG carol :\x01VERSION\x01");
}

TEST_F(ConversationMenuTest, ChatsActOnTheirOwnNick) {
    const std::vector<std::pair<E, Strings>> cases = {
        {E::WhoIs, {"WHOIS bob"}},
        {E::Version, {"PRIVMSG bob :\x01VERSION\x01"}},
        {E::Ignore5, {"WHOIS bob"}},
        {E::LookupIp, {"USERHOST bob"}},
        // Channel entries are hidden in a chat and cannot be chosen there.
        {E::Kick, {}},
        {E::GiveOps, {}},
    };
    for (const auto& [entry, lines] : cases) {
        choose(*privateChat, entry);
        EXPECT_EQ(sent(), lines) << menuCaption(entry);
        client->requests().discardrequests();
    }
    EXPECT_EQ(lines(*privateChat).back(), "- Finding IP Address for bob...");
}

TEST_F(ConversationMenuTest, GreyedEntriesDoNothing) {
    chan->mystatus = MyStatus::Slime;
    select({"bob"});
    for (const E entry : {E::GiveOps, E::Kick, E::Moderated, E::Ban})
        choose(*chan, entry);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ConversationMenuTest, PreparingShowsANoticePerNickAndTheAnswerActs) {
    select({"bob", "carol"});
    choose(*chan, E::KickBan);
    EXPECT_THAT(lines(*chan), testing::IsSupersetOf(Strings{"*** Prepping bob for KickBan...",
                                                            "*** Prepping carol for KickBan..."}));
    sent();
    feed(
        ":irc.example.net 311 alpha bob bobby bob.example.org * :Bob\r\n"
        ":irc.example.net 318 alpha bob :End of WHOIS list.");
    EXPECT_EQ(sent(), (Strings{"MODE #chan +b *!*@bob.example.org", "KICK #chan :bob"}));

    select({"dave"});
    choose(*chan, E::IgnorePermanent);
    EXPECT_EQ(lines(*chan).back(), "*** Prepping dave for Ignore...");
    sent();
    feed(
        ":irc.example.net 311 alpha dave dv dave.example.org * :Dave\r\n"
        ":irc.example.net 318 alpha dave :End of WHOIS list.");
    EXPECT_EQ(client->ignoreList().rows().size(), 1u);
}

TEST_F(ConversationMenuTest, ModeEntriesFollowTheMarkAndLeaveItToTheServer) {
    choose(*chan, E::Moderated);
    EXPECT_EQ(sent(), Strings{"MODE #chan +m"});
    EXPECT_EQ(lines(*chan).back(), "*** Trying to make Channel Moderated...");
    EXPECT_FALSE(chan->moderated);  // until the server says so

    feed(":alpha!a@example.org MODE #chan +m");
    choose(*chan, E::Moderated);
    EXPECT_EQ(sent(), Strings{"MODE #chan -m"});
    EXPECT_EQ(lines(*chan).back(), "*** Trying to remove Moderated Mode...");
}

TEST_F(ConversationMenuTest, ChannelDialogsSendWhatTheUserChose) {
    chan->topic = "Old topic";
    dialogs.topics = {"\\\\bNew\\\\b topic"};
    choose(*chan, E::Topic);
    EXPECT_EQ(sent(), Strings{"TOPIC #chan :\x02New\x02 topic"});
    EXPECT_EQ(lines(*chan).back(), "*** Trying to set Topic to: New topic...");  // codes shown
    dialogs.topics = {""};
    choose(*chan, E::Topic);  // an empty topic does nothing
    EXPECT_THAT(sent(), IsEmpty());

    chan->channelkey = "sesame";
    dialogs.passwords = {{ModeDialogChoice::Okay, "open"},
                         {ModeDialogChoice::Remove, ""},
                         {ModeDialogChoice::Cancel, "x"}};
    choose(*chan, E::Password);
    EXPECT_EQ(lines(*chan).back(), "*** Trying to set Channel Password to open...");
    choose(*chan, E::Password);
    EXPECT_EQ(lines(*chan).back(), "*** Trying to Remove Channel Password...");
    choose(*chan, E::Password);
    EXPECT_EQ(sent(), (Strings{"MODE #chan +k open", "MODE #chan -k sesame"}));
    chan->channelkey.clear();
    dialogs.passwords = {{ModeDialogChoice::Remove, ""}};
    choose(*chan, E::Password);
    EXPECT_EQ(sent(), Strings{"MODE #chan -k "});

    dialogs.limits = {{ModeDialogChoice::Okay, 42}, {ModeDialogChoice::Remove, 0}, {}};
    choose(*chan, E::UserLimit);
    EXPECT_EQ(lines(*chan).back(), "*** Trying to set User Limit to 42...");
    chan->limitset = true;
    chan->userlimit = 42;
    choose(*chan, E::UserLimit);
    EXPECT_EQ(lines(*chan).back(), "***Trying to Remove User Limit.");
    choose(*chan, E::UserLimit);
    EXPECT_EQ(sent(), (Strings{"MODE #chan +l 42", "MODE #chan -l"}));

    EXPECT_EQ(
        dialogs.shown,
        (Strings{"topic|Enter Topic for #chan|Old topic", "topic|Enter Topic for #chan|Old topic",
                 "password|Enter Password for #chan|sesame",
                 "password|Enter Password for #chan|sesame",
                 "password|Enter Password for #chan|sesame", "password|Enter Password for #chan|",
                 "limit|Enter User Limit for #chan|100", "limit|Enter User Limit for #chan|42",
                 "limit|Enter User Limit for #chan|42"}));
}

// A dialog lets events run: the channel may be gone when it closes.
TEST_F(ConversationMenuTest, AChannelLeftWhileADialogIsOpenGetsNothing) {
    dialogs.topics = {"late"};
    dialogs.whileOpening = [this] { client->conversations().closechannel("#chan"); };
    choose(*chan, E::Topic);
    EXPECT_EQ(client->conversations().findchannel("#chan"), nullptr);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(ConversationMenuTest, ShowBanListOpensTheWindowWhenTheListArrives) {
    choose(*chan, E::ShowBanList);
    EXPECT_EQ(lines(*chan).back(), "*** Getting Ban List...");
    sent();
    fakes.prompts.unbanAnswers = {{"*!*@spam.example"}};
    feed(
        ":irc.example.net 367 alpha #chan *!*@spam.example op 1700000000\r\n"
        ":irc.example.net 368 alpha #chan :End of Channel Ban List");
    ASSERT_EQ(fakes.prompts.banLists.size(), 1u);
    EXPECT_EQ(fakes.prompts.banLists[0], Strings{"*!*@spam.example"});
    EXPECT_EQ(sent(), Strings{"MODE #chan -b *!*@spam.example"});
}

TEST_F(ConversationMenuTest, ConversationEntriesChangeTheConversation) {
    choose(*chan, E::ShowTopic);
    EXPECT_EQ(lines(*chan).back(), "TOPIC: ");

    choose(*chan, E::Joins);
    EXPECT_TRUE(chan->hidejoins);
    choose(*chan, E::Joins);
    EXPECT_FALSE(chan->hidejoins);
    choose(*chan, E::HideAll);
    EXPECT_TRUE(chan->hidejoins && chan->hideparts && chan->hidequits);
    feed(":erin!e@example.org JOIN :#chan");
    EXPECT_NE(lines(*chan).back().find("TOPIC"), std::string::npos);  // the join is hidden

    choose(*privateChat, E::EnableSound);
    EXPECT_FALSE(privateChat->soundon);

    choose(*chan, E::Clear);
    EXPECT_THAT(lines(*chan), IsEmpty());

    choose(*chan, E::Leave);
    EXPECT_EQ(sent(), Strings{"PART :#chan"});
    EXPECT_EQ(status(), "Left #chan.");
    EXPECT_EQ(client->conversations().findchannel("#chan"), nullptr);
    choose(*dccChat, E::Leave);
    EXPECT_EQ(client->conversations().findprivate("carol"), nullptr);
}

TEST_F(ConversationMenuTest, UntileTakesTheConversationOffTheTiles) {
    PickerState& picker = client->conversations().picker();
    picker.setHeight(600);
    const auto index = [&](Tpickeritem& r) {
        return static_cast<std::size_t>(client->conversations().indexOf(r));
    };
    picker.leftClick(index(*chan));
    picker.mouseMove(20, static_cast<int>(index(*privateChat)) * PickerState::kRowHeight + 5, 150);
    picker.rightClick(index(*privateChat));
    ASSERT_TRUE(privateChat->isTile());
    choose(*privateChat, E::Untile);
    EXPECT_FALSE(privateChat->isTile());
    EXPECT_TRUE(picker.tiles().empty());
}

TEST_F(ConversationMenuTest, SoundEntriesPlayAndOfferTheFile) {
    dialogs.sounds = {"/music/bell.wav", "/music/horn.wav", "/music/quiet.wav"};
    select({"bob", "dave"});
    choose(*chan, E::PlaySoundToUser);
    EXPECT_THAT(lines(*chan), testing::IsSupersetOf(Strings{"* alpha Plays bell.wav to bob",
                                                            "* alpha Plays bell.wav to dave"}));
    choose(*chan, E::PlaySoundToChannel);
    EXPECT_EQ(lines(*chan).back(), "* alpha Plays horn.wav");
    choose(*chan, E::SampleSound);
    EXPECT_EQ(sent(), (Strings{"PRIVMSG bob :\x01SOUND bell.wav\x01",
                               "PRIVMSG dave :\x01SOUND bell.wav\x01",
                               "PRIVMSG #chan :\x01SOUND horn.wav\x01"}));
    EXPECT_EQ(dialogs.shown[1], "sound|Play a Sound to #chan|/music/");
    EXPECT_EQ(dialogs.shown[2], "sound|Sample a Sound|/music/");
    EXPECT_EQ(client->settings().sound.playSoundDialogPath, "/music/");
}

TEST_F(ConversationMenuTest, SendFileOffersEachChosenFileToTheFirstNick) {
    dialogs.files = {{(folder() / "a.txt").string(), (folder() / "b.txt").string()}};
    std::ofstream(folder() / "a.txt") << "aaaa";
    std::ofstream(folder() / "b.txt") << "bb";
    select({"carol", "dave"});
    choose(*chan, E::SendFile);
    const Strings lines = sent();
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "NOTICE carol :DCC Send a.txt (127.0.0.1)");
    EXPECT_THAT(lines[1], StartsWith("PRIVMSG carol :\x01"
                                     "DCC SEND a.txt "));
    EXPECT_THAT(lines[3], StartsWith("PRIVMSG carol :\x01"
                                     "DCC SEND b.txt "));
}

TEST_F(ConversationMenuTest, ThemeEntriesShowChangeAndSendTheTheme) {
    choose(*chan, E::ShowThemeInfo);
    const Strings shown = lines(*chan);
    ASSERT_GE(shown.size(), 7u);
    EXPECT_EQ(shown[shown.size() - 7], "------------------------------");
    EXPECT_EQ(shown[shown.size() - 6], "------ Theme Information -----");
    EXPECT_EQ(shown[shown.size() - 5], "--Name: " + chan->theme.name);
    EXPECT_EQ(shown[shown.size() - 2], "--Errors: None.");

    std::filesystem::create_directories(folder() / "themes");
    std::ofstream(folder() / "themes" / "Meadow.nth")
        << "[THEMEDATA]\nAuthor=Tester\nDescription=Green fields.\n";
    client->settings().display.themeAssignments = {"newtheme1,CH!unused!,PC!unused!,DC!unused!"};
    const std::string chatTheme = privateChat->theme.name;
    dialogs.themes = {"Meadow"};
    choose(*chan, E::ChangeTheme);
    EXPECT_EQ(status(), "Changing Theme to Meadow...");
    EXPECT_EQ(chan->theme.name, "Meadow");
    EXPECT_EQ(chan->theme.author, "Tester");
    EXPECT_EQ(privateChat->theme.name, chatTheme);  // the other conversations keep theirs
    EXPECT_THAT(sent(), IsEmpty());                 // the channel is not left for it
    EXPECT_EQ(dialogs.shown.back(), "theme|Themes|Meadow");

    fakes.prompts.confirmAnswers = {true};
    select({"dave"});
    choose(*chan, E::SendTheme);
    ASSERT_FALSE(fakes.prompts.shown.empty());
    EXPECT_EQ(fakes.prompts.shown.back().text, "Theme Name: Meadow\nSending to: dave");
    const Strings offers = sent();
    ASSERT_EQ(offers.size(), 2u) << testing::PrintToString(offers);
    EXPECT_THAT(offers[1], StartsWith("PRIVMSG dave :\x01"
                                      "DCC SEND \"Meadow.nthzzz\" "));
}

// The user's own entries run their commands with the nick and channel filled in.
TEST_F(ConversationMenuTest, UserEntriesRunTheirCommandsThroughTheInterpreter) {
    MenuModifications& mods = client->menuMods();
    mods.setLines({"My Menu", ".Greet:/msg <channel> hello <nick>  /whois <nick>",
                   ".Ask:/msg <nick> [box Say what?]", ".Me:/msg <channel> I am <yournick>"});
    mods.CompileMenu();
    ASSERT_EQ(mods.menu().entries.size(), 3u);

    select({"bob", "dave"});
    open(*chan);
    menu().chooseUserEntry(0);  // the last selected nick
    EXPECT_EQ(sent(), (Strings{"PRIVMSG #chan :hello dave", "WHOIS dave"}));
    open(*chan);
    menu().chooseUserEntry(2);
    EXPECT_EQ(sent(), Strings{"PRIVMSG #chan :I am alpha"});

    fakes.prompts.textAnswers = {"good day", std::nullopt};
    open(*privateChat);
    menu().chooseUserEntry(1);
    EXPECT_EQ(sent(), Strings{"PRIVMSG bob :good day"});
    open(*privateChat);
    menu().chooseUserEntry(1);  // cancelled: nothing runs
    EXPECT_THAT(sent(), IsEmpty());
}

// What an entry fills in is data: it can neither add a command of its own nor leave a command
// without its target. Such an entry runs nothing and the status line says why.
TEST_F(ConversationMenuTest, UserEntriesRefuseFillingsThatAddCommandsOrLeaveATargetEmpty) {
    MenuModifications& mods = client->menuMods();
    mods.setLines({"My Menu", ".Greet:/msg <channel> hello", ".Ask:/msg <nick> [box Say what?]",
                   ".Poke:/msg <nick> poke"});
    mods.CompileMenu();
    ASSERT_EQ(mods.menu().entries.size(), 3u);
    const struct {
        const char* name;
        bool inChannel;
        std::size_t entry;
        std::deque<std::optional<std::string>> answers;
        const char* status;
    } cases[] = {
        {"a channel entry in a private chat",
         false,
         0,
         {},
         "\"Greet\" was not run: it uses <channel> and bob is not a channel."},
        {"an answer holding the next command",
         false,
         1,
         {"hi  /quit"},
         "\"Ask\" was not run: the answer \"hi  /quit\" would add commands of its own."},
        {"an answer starting a command",
         false,
         1,
         {"/quit"},
         "\"Ask\" was not run: the answer \"/quit\" would add commands of its own."},
        {"no nick selected",
         true,
         2,
         {},
         "\"Poke\" was not run: it uses <nick> and no nick is selected."},
    };
    select({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.prompts.textAnswers = c.answers;
        open(c.inChannel ? *chan : *privateChat);
        menu().chooseUserEntry(c.entry);
        EXPECT_THAT(sent(), IsEmpty());
        EXPECT_EQ(status(), c.status);
    }
}

}  // namespace
}  // namespace nalvo::test
