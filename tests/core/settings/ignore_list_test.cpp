#include "core/settings/ignore_list.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nalvo::test
