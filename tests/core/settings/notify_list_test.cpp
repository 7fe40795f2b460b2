#include "core/settings/notify_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/settings/network_question.h"
#include "core/settings/notify_editor.h"
#include "core/settings/notify_rows.h"
#include "core/settings/notify_watch.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_prompts.h"
#include "fakes/recording_session.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class NotifyListTest : public NotifyRowsTest {
  protected:
    // A network's watch: what it says and asks goes to `heard`, its lines to `sender`.
    NotifyWatch::Parts watchParts(NetworkId id, LineSender& sender, Strings& heard,
                                  const std::string& name) {
        return {list,
                id,
                sender,
                [name] { return name; },
                [&heard](const std::string&, const std::string& t) { heard.push_back(t); },
                [&heard](const std::string& e, const std::string& n) {
                    heard.push_back("event " + e + " " + n);
                },
                [&heard](const std::string& n) { heard.push_back("radar " + n); }};
    }

    // The toolbar's actions on a user go to `asked`, its questions to `prompts`.
    NotifyEditor::Parts editorParts() {
        return {list, prompts,
                [this](NetworkId id, const std::string& n) {
                    asked.push_back("radar " + n + " on " + std::to_string(id));
                },
                [this](NetworkId id, const std::string& n) {
                    asked.push_back("private " + n + " on " + std::to_string(id));
                },
                [this](NetworkId id, const std::string& n) {
                    asked.push_back("dcc " + n + " on " + std::to_string(id));
                }};
    }

    RecordingPrompts prompts;
    Strings asked;  // the toolbar's actions on a user
    RecordingSession session;
    Strings said;  // status lines, events and detail questions, in order
    NotifyWatch watch{watchParts(kFirstNetwork, session, said, "Libera")};
};

TEST_F(NotifyListTest, StoredListLoadsSavesAndAsksTheServer) {
    const struct {
        const char* stored;
        Strings rows;
        const char* ison;  // empty: nothing sent
        const char* saved;
    } cases[] = {
        {"alpha,beta,gamma",
         {"alpha", "beta", "gamma"},
         "ISON alpha beta gamma",
         "alpha,beta,gamma"},
        {"", {}, "", ""},
        {" , ,", {}, "", ""},
        // A damaged value: blank pieces go, and a nickname cannot carry a line break.
        {"bob,,carol\r\nQUIT ,", {"bob", "carolQUIT"}, "ISON bob carolQUIT", "bob,carolQUIT"},
        // Entries naming a network: this network's are asked about, blanks in a name go, and a
        // name left empty is every network.
        {"bob@OFTC,carol@ libera,dave@,@Libera",
         {"bob@OFTC", "carol@libera", "dave"},
         "ISON carol dave",
         "bob@OFTC,carol@libera,dave"},
    };
    for (const auto& c : cases) {
        load(c.stored);
        EXPECT_EQ(nicks(), c.rows) << c.stored;
        watch.poll();
        EXPECT_EQ(session.take(), c.ison[0] ? Strings{c.ison} : Strings{}) << c.stored;
        list.store();
        EXPECT_EQ(stored.notifies, c.saved) << c.stored;
    }
}

// An import writes into the stored list while the list runs: the new nicks join the rows, and
// what is known of the others (who is online) stays, so nobody is announced twice.
TEST_F(NotifyListTest, NicksAnImportStoredJoinTheRunningList) {
    load("alpha,beta");
    watch.isonReply("alpha");
    said.clear();
    list.store();
    stored.notifies += ",Beta,gamma";
    list.adoptStored();
    EXPECT_EQ(nicks(), (Strings{"alpha+", "beta", "gamma"}));
    watch.isonReply("alpha gamma");
    EXPECT_EQ(said,
              (Strings{"gamma has joined IRC.",
                       "event a user on your notify list has joined irc gamma", "radar gamma"}));
    list.store();
    EXPECT_EQ(stored.notifies, "alpha,beta,gamma");
}

TEST_F(NotifyListTest, IsonAnswersAnnounceArrivalsAndDeparturesOnce) {
    load("Bob,carol,dave");
    watch.isonReply("bob CAROL");  // the first answer after connecting: they are already on
    EXPECT_EQ(nicks(), (Strings{"Bob+", "carol+", "dave"}));
    EXPECT_EQ(said,
              (Strings{"Bob is on IRC.", "event a user on your notify list has joined irc Bob",
                       "radar Bob", "carol is on IRC.",
                       "event a user on your notify list has joined irc carol", "radar carol"}));
    said.clear();
    watch.isonReply("bob carol");  // nothing changed: nothing said
    EXPECT_EQ(said, Strings{});

    watch.isonReply(" dave  bob ");
    EXPECT_EQ(nicks(), (Strings{"Bob+", "carol", "dave+"}));
    EXPECT_EQ(said,
              (Strings{"carol has Left IRC.", "event a user on your notify list as left irc carol",
                       "dave has joined IRC.",
                       "event a user on your notify list has joined irc dave", "radar dave"}));

    // "bo" inside "bob" is no match for a row named "bo".
    list.append("bo");
    said.clear();
    watch.isonReply("bob dave");
    EXPECT_EQ(said, Strings{});

    watch.clearnotify();
    EXPECT_EQ(nicks(), (Strings{"Bob", "carol", "dave", "bo"}));
    said.clear();
    watch.isonReply("dave");
    EXPECT_EQ(said.front(), "dave is on IRC.");
}

// Each network asks about the entries for every network and those naming it, marks its own
// answers only and forgets only its own state when it goes down; a row is online while its
// nick is on any network, and each network tells of its own arrivals and departures.
TEST_F(NotifyListTest, EachNetworkWatchesItsOwnEntriesAndKeepsItsOwnMarks) {
    RecordingSession oftcSession;
    Strings oftcSaid;
    NotifyWatch oftc(watchParts(1, oftcSession, oftcSaid, "OFTC"));
    load("alpha,bob@oftc,carol@Libera,dave@Elsewhere");
    watch.poll();
    oftc.poll();
    EXPECT_EQ(session.take(), Strings{"ISON alpha carol"});
    EXPECT_EQ(oftcSession.take(), Strings{"ISON alpha bob"});

    // What a network said, events left out.
    const auto told = [](Strings& heard) {
        Strings out;
        for (const std::string& line : std::exchange(heard, {}))
            if (!line.starts_with("event ")) out.push_back(line);
        return out;
    };
    const struct {
        NotifyWatch* on;
        const char* answer;  // nullptr: the network's connection went down
        Strings rows;
        Strings libera;
        Strings oftc;
    } steps[] = {
        // bob is on Libera too, but his entry names OFTC.
        {&watch,
         "alpha carol bob",
         {"alpha+", "bob@oftc", "carol@Libera+", "dave@Elsewhere"},
         {"alpha is on IRC.", "radar alpha", "carol is on IRC.", "radar carol"},
         {}},
        {&oftc,
         "ALPHA bob carol",
         {"alpha+", "bob@oftc+", "carol@Libera+", "dave@Elsewhere"},
         {},
         {"alpha is on IRC.", "radar alpha", "bob is on IRC.", "radar bob"}},
        // alpha leaves OFTC and is still on Libera.
        {&oftc,
         "bob",
         {"alpha+", "bob@oftc+", "carol@Libera+", "dave@Elsewhere"},
         {},
         {"alpha has Left IRC."}},
        {&watch, nullptr, {"alpha", "bob@oftc+", "carol@Libera", "dave@Elsewhere"}, {}, {}},
        // Back on Libera: the first answer says who is already there.
        {&watch,
         "alpha",
         {"alpha+", "bob@oftc+", "carol@Libera", "dave@Elsewhere"},
         {"alpha is on IRC.", "radar alpha"},
         {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        if (step.answer)
            step.on->isonReply(step.answer);
        else
            step.on->clearnotify();
        EXPECT_EQ(nicks(), step.rows) << "step " << i;
        EXPECT_EQ(told(said), step.libera) << "step " << i;
        EXPECT_EQ(told(oftcSaid), step.oftc) << "step " << i;
    }

    // An entry moved to another network leaves this one's mark without a word.
    list.setNetwork(0, "OFTC");
    watch.isonReply("alpha");
    EXPECT_EQ(nicks().front(), "alpha@OFTC");
    EXPECT_EQ(told(said), Strings{});
    list.store();
    EXPECT_EQ(stored.notifies, "alpha@OFTC,bob@oftc,carol@Libera,dave@Elsewhere");
}

TEST_F(NotifyListTest, RadarAnswersFillTheRowUntilDisconnection) {
    load("bob,carol");
    watch.isonReply("bob carol");
    EXPECT_TRUE(
        list.fillWhois(kFirstNetwork, "BOB", "Bob Smith", "~b@host", "irc.example.net", "", ""));
    EXPECT_TRUE(list.fillAnswer(kFirstNetwork, "bob", NotifyColumn::Ping, "2 secs."));
    EXPECT_TRUE(list.fillAnswer(kFirstNetwork, "bob", NotifyColumn::Version, "xchat 2"));
    EXPECT_FALSE(list.fillAnswer(kFirstNetwork, "zed", NotifyColumn::Time, "noon"));
    const NotifyRow& bob = list.rows()[0];
    EXPECT_EQ(bob.info,
              (std::array<std::string, kNotifyColumns>{"Bob Smith", "~b@host", "irc.example.net",
                                                       "N/A", "2 secs.", "", "xchat 2", "None"}));

    watch.clearnotify();
    EXPECT_EQ(list.rows()[0].info, (std::array<std::string, kNotifyColumns>{}));
    EXPECT_FALSE(list.rows()[0].online());
}

TEST_F(NotifyListTest, ColumnWidthsFollowTheTextsAndTheSwitches) {
    load("a-rather-long-nickname,b", "11111011");  // the Server switch is off
    list.fillWhois(kFirstNetwork, "b", "Some Real Name Here", "user@host", "srv", "5 secs.", "#c");
    FixedWidthMeasurer measurer(6);
    const auto widths = list.columnWidths(measurer, {});
    // Texts wider than the minimum set the width; the Server column is hidden.
    EXPECT_EQ(widths, (std::array<int, kNotifyColumns + 1>{22 * 6 + 15, 19 * 6 + 15, 9 * 6 + 15, 0,
                                                           7 * 6 + 15, 40, 40, 50, 60}));
    EXPECT_FALSE(list.columnShown(NotifyColumn::Server));
    list.flipSwitch(NotifySwitch::Ping);
    EXPECT_EQ(stored.notifyLimit, "11110011");
    list.flipSwitch(NotifySwitch::Server);
    list.flipSwitch(NotifySwitch::Ping);
    EXPECT_EQ(stored.notifyLimit, "11111111");
    // A short stored switch text leaves the missing switches on.
    load("b", "0");
    EXPECT_EQ(stored.notifyLimit, "01111111");
    EXPECT_FALSE(list.switchOn(NotifySwitch::Address));
    EXPECT_TRUE(list.switchOn(NotifySwitch::Version));
}

TEST_F(NotifyListTest, ToolbarAddsEditsDeletesAndReachesOnlineUsers) {
    NotifyEditor editor(editorParts());
    load("NewNick1,newnick3,NewNick007");
    EXPECT_EQ(editor.proposedNick(), "NewNick4");

    prompts.textAnswers = {std::string("  zed  "), std::nullopt, std::string("   ")};
    editor.addUser();
    EXPECT_EQ(prompts.shown.back().title, "Add Nickname");
    EXPECT_EQ(nicks().back(), "zed");
    EXPECT_EQ(editor.selected(), 3);
    editor.addUser();  // cancelled
    editor.addUser();  // blanks only
    EXPECT_EQ(list.size(), 4u);

    // Only a user who is online can be refreshed or chatted with.
    editor.refreshUser();
    editor.requestPrivateChat();
    EXPECT_FALSE(editor.canReachUser());
    watch.isonReply("zed");
    said.clear();
    list.fillAnswer(kFirstNetwork, "zed", NotifyColumn::Version, "v1");
    editor.refreshUser();
    editor.requestPrivateChat();
    editor.requestDccChat();
    EXPECT_EQ(asked, (Strings{"radar zed on 0", "private zed on 0", "dcc zed on 0"}));
    EXPECT_EQ(list.rows()[3].column(NotifyColumn::Version), "");
    EXPECT_TRUE(list.rows()[3].online());

    prompts.textAnswers = {std::string("Zed2")};
    editor.editUser();
    EXPECT_EQ(prompts.shown.back().title, "Edit Nickname");
    EXPECT_EQ(nicks().back(), "Zed2+");  // the mark stays
    // The field holds thirty characters at most, however many bytes they take.
    prompts.textAnswers = {"Zed2" + std::string(26, 'x') + "yyy"};
    editor.editUser();
    EXPECT_EQ(nicks().back(), "Zed2" + std::string(26, 'x') + "+");
    prompts.textAnswers = {std::string(29, 'a') + "\xc3\xa9\xc3\xa9"};
    editor.editUser();
    EXPECT_EQ(nicks().back(), std::string(29, 'a') + "\xc3\xa9+");
    prompts.textAnswers = {std::string("Zed2")};
    editor.editUser();
    editor.select(0);
    editor.deleteUser();
    EXPECT_EQ(nicks(), (Strings{"newnick3", "NewNick007", "Zed2+"}));
    EXPECT_EQ(editor.selected(), 2);  // the last row becomes current

    // "Add User" is disabled with 29 rows while one is selected.
    while (list.size() < NotifyEditor::kAddLimit)
        list.append("n" + std::to_string(list.size()));
    EXPECT_FALSE(editor.canAdd());
    editor.select(-1);
    EXPECT_TRUE(editor.canAdd());
}

// The nickname dialog takes "nick@Network" as the list stores it, "Network..." asks for the
// network alone, and an online user is reached on a network he is on.
TEST_F(NotifyListTest, TheToolbarNamesAnEntrysNetworkAndReachesTheUserWhereHeIs) {
    NetworkQuestion question({prompts, [] { return Strings{"Libera", "OFTC"}; }});
    NotifyEditor::Parts parts = editorParts();
    parts.askNetwork = [&](const std::string& nick, const std::string& network) {
        return question.ask(nick, network);
    };
    NotifyEditor editor(std::move(parts));
    load("alpha");
    EXPECT_FALSE(editor.canChooseNetwork());  // nothing selected
    prompts.textAnswers = {std::string(" zed@ OFTC ")};
    editor.addUser();
    EXPECT_EQ(nicks(), (Strings{"alpha", "zed@OFTC"}));

    prompts.textAnswers = {std::string(" Some Net "), std::nullopt, std::string("")};
    editor.chooseNetwork();
    EXPECT_EQ(prompts.shown.back().title, "Network of zed");
    EXPECT_NE(prompts.shown.back().text.find("(open now: Libera, OFTC)"), std::string::npos);
    EXPECT_EQ(nicks().back(), "zed@SomeNet");
    editor.chooseNetwork();  // cancelled: unchanged
    EXPECT_EQ(nicks().back(), "zed@SomeNet");
    editor.chooseNetwork();  // emptied: every network
    EXPECT_EQ(nicks().back(), "zed");

    // Another zed is watched on Libera; the selected one is online on OFTC.
    list.rename(0, "zed@Libera");
    RecordingSession oftcSession;
    Strings oftcSaid;
    NotifyWatch oftc(watchParts(7, oftcSession, oftcSaid, "OFTC"));
    oftc.isonReply("zed");
    editor.refreshUser();
    editor.requestPrivateChat();
    editor.requestDccChat();
    EXPECT_EQ(asked, (Strings{"radar zed on 7", "private zed on 7", "dcc zed on 7"}));
    // The answers to that question fill the row of the user on that network.
    EXPECT_TRUE(list.fillAnswer(7, "ZED", NotifyColumn::Version, "v2"));
    EXPECT_EQ(list.rows()[0].column(NotifyColumn::Version), "");
    EXPECT_EQ(list.rows()[1].column(NotifyColumn::Version), "v2");
}

}  // namespace
}  // namespace nalvo::test
