#include "core/settings/notify_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/notify_editor.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_prompts.h"
#include "fakes/recording_session.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class NotifyListTest : public ::testing::Test {
  protected:
    void load(const std::string& notifies, const std::string& limits = "11111111") {
        stored.notifies = notifies;
        stored.notifyLimit = limits;
        list.load();
    }
    Strings nicks() const {
        Strings result;
        for (const NotifyRow& row : list.rows())
            result.push_back(row.nick + (row.online() ? "+" : ""));
        return result;
    }

    Settings::Notify stored;
    RecordingSession session;
    Strings said;  // status lines, events and detail questions, in order
    NotifyList list{{stored, session,
                     [this](const std::string&, const std::string& t) { said.push_back(t); },
                     [this](const std::string& e, const std::string& n) {
                         said.push_back("event " + e + " " + n);
                     },
                     [this](const std::string& n) { said.push_back("radar " + n); }}};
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
    };
    for (const auto& c : cases) {
        load(c.stored);
        EXPECT_EQ(nicks(), c.rows) << c.stored;
        list.isonquery();
        EXPECT_EQ(session.take(), c.ison[0] ? Strings{c.ison} : Strings{}) << c.stored;
        list.store();
        EXPECT_EQ(stored.notifies, c.saved) << c.stored;
    }
}

// An import writes into the stored list while the list runs: the new nicks join the rows, and
// what is known of the others (who is online) stays, so nobody is announced twice.
TEST_F(NotifyListTest, NicksAnImportStoredJoinTheRunningList) {
    load("alpha,beta");
    list.isonReply("alpha");
    said.clear();
    list.store();
    stored.notifies += ",Beta,gamma";
    list.adoptStored();
    EXPECT_EQ(nicks(), (Strings{"alpha+", "beta", "gamma"}));
    list.isonReply("alpha gamma");
    EXPECT_EQ(said,
              (Strings{"gamma has joined IRC.",
                       "event a user on your notify list has joined irc gamma", "radar gamma"}));
    list.store();
    EXPECT_EQ(stored.notifies, "alpha,beta,gamma");
}

TEST_F(NotifyListTest, IsonAnswersAnnounceArrivalsAndDeparturesOnce) {
    load("Bob,carol,dave");
    list.isonReply("bob CAROL");  // the first answer after connecting: they are already on
    EXPECT_EQ(nicks(), (Strings{"Bob+", "carol+", "dave"}));
    EXPECT_EQ(said,
              (Strings{"Bob is on IRC.", "event a user on your notify list has joined irc Bob",
                       "radar Bob", "carol is on IRC.",
                       "event a user on your notify list has joined irc carol", "radar carol"}));
    said.clear();
    list.isonReply("bob carol");  // nothing changed: nothing said
    EXPECT_EQ(said, Strings{});

    list.isonReply(" dave  bob ");
    EXPECT_EQ(nicks(), (Strings{"Bob+", "carol", "dave+"}));
    EXPECT_EQ(said,
              (Strings{"carol has Left IRC.", "event a user on your notify list as left irc carol",
                       "dave has joined IRC.",
                       "event a user on your notify list has joined irc dave", "radar dave"}));

    // "bo" inside "bob" is no match for a row named "bo".
    list.append("bo");
    said.clear();
    list.isonReply("bob dave");
    EXPECT_EQ(said, Strings{});

    list.clearnotify();
    EXPECT_EQ(nicks(), (Strings{"Bob", "carol", "dave", "bo"}));
    said.clear();
    list.isonReply("dave");
    EXPECT_EQ(said.front(), "dave is on IRC.");
}

TEST_F(NotifyListTest, RadarAnswersFillTheRowUntilDisconnection) {
    load("bob,carol");
    list.isonReply("bob carol");
    EXPECT_TRUE(list.fillWhois("BOB", "Bob Smith", "~b@host", "irc.example.net", "", ""));
    EXPECT_TRUE(list.fillAnswer("bob", NotifyColumn::Ping, "2 secs."));
    EXPECT_TRUE(list.fillAnswer("bob", NotifyColumn::Version, "xchat 2"));
    EXPECT_FALSE(list.fillAnswer("zed", NotifyColumn::Time, "noon"));
    const NotifyRow& bob = list.rows()[0];
    EXPECT_EQ(bob.info,
              (std::array<std::string, kNotifyColumns>{"Bob Smith", "~b@host", "irc.example.net",
                                                       "N/A", "2 secs.", "", "xchat 2", "None"}));

    list.clearnotify();
    EXPECT_EQ(list.rows()[0].info, (std::array<std::string, kNotifyColumns>{}));
    EXPECT_FALSE(list.rows()[0].online());
}

TEST_F(NotifyListTest, ColumnWidthsFollowTheTextsAndTheSwitches) {
    load("a-rather-long-nickname,b", "11111011");  // the Server switch is off
    list.fillWhois("b", "Some Real Name Here", "user@host", "srv", "5 secs.", "#c");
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
    RecordingPrompts prompts;
    Strings asked;
    NotifyEditor editor({list, prompts,
                         [&](const std::string& n) { asked.push_back("radar " + n); },
                         [&](const std::string& n) { asked.push_back("private " + n); },
                         [&](const std::string& n) { asked.push_back("dcc " + n); }});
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
    list.isonReply("zed");
    said.clear();
    list.fillAnswer("zed", NotifyColumn::Version, "v1");
    editor.refreshUser();
    editor.requestPrivateChat();
    editor.requestDccChat();
    EXPECT_EQ(asked, (Strings{"radar zed", "private zed", "dcc zed"}));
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

}  // namespace
}  // namespace nalvo::test
