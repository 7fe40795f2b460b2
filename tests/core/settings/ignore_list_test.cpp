#include "core/settings/ignore_list.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class IgnoreListTest : public ::testing::Test {
  protected:
    Strings table() const {
        Strings rows;
        for (const IgnoreRow& row : list.rows())
            rows.push_back(row.nick + "|" + row.address + "|" + row.timeLeft());
        return rows;
    }

    FakeTime time;
    Settings::Ignore stored;
    Strings said;  // status lines and events, in order
    IgnoreList list{{stored, time, [this](const std::string& t) { said.push_back(t); },
                     [this](const std::string& e, const std::string& n, const std::string& a) {
                         said.push_back("event " + e + " " + n + " " + a);
                     }}};
};

TEST_F(IgnoreListTest, MatchesNickOrAddressWithoutRegardToCase) {
    list.ignoreadd("Bob", "~Bob@Host.Example", 0);
    stored.entries = {{"Zed", true}};
    list.ignoreadd("carol", "c@h", 5);
    const struct {
        const char* nick;
        const char* address;
        bool ignored;
    } cases[] = {
        {"bob", "x@y", true},                   // nick in another case
        {"robert", "~bob@host.example", true},  // address in another case
        {"carol", "", true},
        {"dave", "c@h", true},
        {"dave", "d@h", false},
        {"dave", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.isignored(c.nick, c.address), c.ignored) << c.nick << " " << c.address;

    // Entries read from the settings have no address; a sender without one is not them.
    list.load();
    EXPECT_EQ(table(), (Strings{"Zed||Permanent"}));
    EXPECT_TRUE(list.isignored("zed", "z@anywhere"));
    EXPECT_FALSE(list.isignored("someone", ""));
}

TEST_F(IgnoreListTest, AddingAnnouncesSortsAndRefusesRepeats) {
    stored.ignoreTime = 3;  // "10 minutes"
    list.ignoreadd("mallory", "m@h", IgnoreList::kDefaultDuration);
    list.ignoreadd("Bob", "b@h", 1);
    list.ignoreadd("carol", "c@h", 0);
    list.ignoreadd("dave", "M@H", 30);  // the same address as mallory
    EXPECT_EQ(table(),
              (Strings{"Bob|b@h|1 minute", "carol|c@h|Permanent", "mallory|m@h|10 minutes"}));
    EXPECT_EQ(said.front(), "Now Ignoring mallory m@h");
    EXPECT_EQ(said[1], "event Ignoring User mallory m@h");
    EXPECT_EQ(said.back(), "Already ignoring M@H (dave).");
    EXPECT_EQ(list.selected(), 0);
    EXPECT_TRUE(list.canDelete());

    while (list.rows().size() < IgnoreList::kMaxEntries)
        list.ignoreadd("u" + std::to_string(list.rows().size()), "", 5);
    said.clear();
    list.ignoreadd("one-too-many", "x@y", 5);
    EXPECT_FALSE(list.isignored("one-too-many", "x@y"));
    EXPECT_EQ(said, Strings{});  // refused silently
}

TEST_F(IgnoreListTest, TimedEntriesCountDownEachMinuteAndLeave) {
    list.ignoreadd("bob", "b@h", 2);
    list.ignoreadd("carol", "c@h", 0);
    time.advanceSeconds(30);
    list.ignoreadd("dave", "d@h", 1);  // added half-way through a minute
    said.clear();

    time.advanceSeconds(30);  // first tick
    EXPECT_EQ(table(), (Strings{"bob|b@h|1 minute", "carol|c@h|Permanent"}));
    EXPECT_EQ(said, (Strings{"event User UnIgnored dave d@h", "dave is now off the Ignore List"}));
    EXPECT_TRUE(list.timerRunning());

    time.advanceSeconds(60);  // second tick: bob's two minutes are over
    EXPECT_EQ(table(), (Strings{"carol|c@h|Permanent"}));
    EXPECT_FALSE(list.timerRunning());  // only a permanent entry is left

    // "Delete All" leaves the timer to stop itself on its next tick.
    list.ignoreadd("erin", "e@h", 5);
    said.clear();
    list.deleteAll();
    EXPECT_EQ(table(), Strings{});
    EXPECT_FALSE(list.canDelete());
    EXPECT_EQ(said, Strings{});
    EXPECT_TRUE(list.timerRunning());
    time.advanceSeconds(60);
    EXPECT_FALSE(list.timerRunning());
}

TEST_F(IgnoreListTest, OnlyPermanentEntriesAreSavedByNickname) {
    stored.entries = {{" bob ", true}, {"", true}, {"Alice", true}};
    list.load();
    EXPECT_EQ(table(), (Strings{"Alice||Permanent", "bob||Permanent"}));
    EXPECT_EQ(said, Strings{});  // loading says nothing and starts no timer
    EXPECT_FALSE(list.timerRunning());
    list.ignoreadd("carol", "c@h", 10);
    list.ignoreadd("dave", "d@h", 0);
    list.store();
    EXPECT_EQ(stored.entries,
              (std::vector<IgnoreEntry>{{"Alice", true}, {"bob", true}, {"dave", true}}));

    list.select(1);
    list.deleteSelected();
    EXPECT_EQ(said.back(), "bob is now off the Ignore List");
    EXPECT_EQ(list.selected(), 0);
}

// "nick@Network" ignores on that network only, as the line's network is named; an entry
// without one holds everywhere; the network is kept with a permanent entry.
TEST_F(IgnoreListTest, AnEntryNamingANetworkHoldsForThatNetworksLinesOnly) {
    list.ignoreadd("Bob@Libera", "", 0);
    list.ignoreadd("carol", "c@h", 0);
    list.ignoreadd("dave@OFTC", "d@h", 5);
    const struct {
        const char* nick;
        const char* address;
        const char* network;
        bool ignored;
    } cases[] = {
        {"bob", "", "Libera", true}, {"bob", "", "libera", true},   {"bob", "", "OFTC", false},
        {"bob", "", "", false},      {"carol", "", "OFTC", true},   {"carol", "", "", true},
        {"x", "d@h", "oftc", true},  {"x", "d@h", "Libera", false}, {"dave", "", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.isignored(c.nick, c.address, c.network), c.ignored)
            << c.nick << " " << c.address << " on " << c.network;

    // bob everywhere is more than bob on Libera; bob on Libera again is a repeat.
    said.clear();
    list.ignoreadd("bob", "", 0);
    list.ignoreadd("bob@LIBERA", "", 0);
    EXPECT_EQ(said.front(), "Now Ignoring bob ");
    EXPECT_EQ(said.back(), "Already ignoring  (bob@LIBERA).");
    EXPECT_EQ(table(), (Strings{"Bob||Permanent", "bob||Permanent", "carol|c@h|Permanent",
                                "dave|d@h|5 minutes"}));
    EXPECT_EQ(list.rowOf("bob@libera"), 0);
    EXPECT_EQ(list.rowOf("dave"), 3);
    EXPECT_EQ(list.rowOf("dave@Libera"), -1);

    list.store();
    EXPECT_EQ(stored.entries,
              (std::vector<IgnoreEntry>{{"Bob", true, "Libera"}, {"bob", true}, {"carol", true}}));
    list.unignore(0);
    EXPECT_EQ(said.back(), "Bob@Libera is now off the Ignore List");
    // Read back, the entry names its network again.
    list.load();
    ASSERT_EQ(list.rows().size(), 3u);
    EXPECT_EQ(list.rows()[0].text(), "Bob@Libera");
    EXPECT_EQ(list.rows()[1].text(), "bob");
}

TEST_F(IgnoreListTest, NetworkAsksForTheSelectedEntrysNetwork) {
    std::deque<std::optional<std::string>> answers = {std::string(" Other Net "), std::nullopt,
                                                      std::string()};
    Strings asked;
    IgnoreList editable({stored, time, [](const std::string&) {},
                         [](const std::string&, const std::string&, const std::string&) {}, nullptr,
                         [&](const std::string& nick, const std::string& network) {
                             asked.push_back(nick + "@" + network);
                             auto answer = answers.front();
                             answers.pop_front();
                             return answer;
                         }});
    EXPECT_FALSE(list.canChooseNetwork());      // not wired
    EXPECT_FALSE(editable.canChooseNetwork());  // nothing selected
    editable.ignoreadd("mallory", "m@h", 10);
    ASSERT_TRUE(editable.canChooseNetwork());
    for (int i = 0; i < 3; ++i)
        editable.chooseNetworkForSelected();
    EXPECT_EQ(asked, (Strings{"mallory@", "mallory@OtherNet", "mallory@OtherNet"}));
    EXPECT_EQ(editable.rows()[0].network, "");
}

}  // namespace
}  // namespace nalvo::test
