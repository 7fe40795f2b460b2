#include "core/settings/flood_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class FloodGuardTest : public ::testing::Test {
  protected:
    FloodGuardTest() { stored.ignoreTime = 3; }

    FakeTime time;
    Settings::Ignore stored;
    Strings said;
    Strings nicks{"alpha", "beta", "gamma"};
    std::string current = "alpha";
    Strings nickChanges;
    IgnoreList ignore{{stored, time, [this](const std::string& t) { said.push_back(t); },
                       [](const std::string&, const std::string&, const std::string&) {}}};
    FloodGuard guard{{time,
                      stored,
                      ignore,
                      [this](const std::string& t) { said.push_back(t); },
                      [this](const std::string& e, const std::string& n, const std::string& a) {
                          said.push_back("event " + e + " " + n + " " + a);
                      },
                      [this](NetworkId) { return current; },
                      [this](NetworkId, const std::string& nick) {
                          for (std::size_t i = 0; i < nicks.size(); ++i)
                              if (nicks[i] == nick) return nicks[(i + 1) % nicks.size()];
                          return nicks.front();
                      },
                      [this](NetworkId, const std::string& nick) { nickChanges.push_back(nick); },
                      {}}};
};

TEST_F(FloodGuardTest, TheLineAfterTheLimitWithinFiveSecondsIsFlood) {
    const struct {
        int limit;
        int lines;
        std::int64_t gapMs;  // between lines
        int firstFlooded;    // 1-based line that is flood; 0: none
    } cases[] = {
        {10, 11, 100, 11},  // ten lines pass, the eleventh is flood
        {10, 10, 100, 0},    {1, 2, 0, 2},
        {3, 4, 1600, 4},  // the fourth line 4.8 s after the first: still within five seconds
        {3, 4, 1900, 0},  // 5.7 s: the counter is too old
        {100, 101, 10, 101},
    };
    for (const auto& c : cases) {
        stored.floodLines = c.limit;
        guard.discardCounters();
        ignore.deleteAll();
        int firstFlooded = 0;
        for (int line = 1; line <= c.lines; ++line) {
            if (guard.floodcheck(kFirstNetwork, "#chan", "bob", "b@h") && firstFlooded == 0)
                firstFlooded = line;
            time.advance(c.gapMs);
        }
        EXPECT_EQ(firstFlooded, c.firstFlooded) << c.limit << " lines " << c.lines;
        time.advanceSeconds(10);
    }
}

TEST_F(FloodGuardTest, APrivateFloodIgnoresTheSenderAndMovesToTheNextNickname) {
    stored.floodLines = 2;
    for (int i = 0; i < 3; ++i)
        guard.floodcheck(kFirstNetwork, "alpha", "bob", "b@h");
    EXPECT_EQ(said,
              (Strings{"WARNING!  bob is Flooding you and has been placed on the Ignore List.",
                       "Now Ignoring bob b@h", "event You are being Flooded bob b@h",
                       "WARNING!  Due to Flooding, your Nickname is being changed to beta."}));
    EXPECT_EQ(nickChanges, Strings{"beta"});
    ASSERT_EQ(ignore.rows().size(), 1u);
    EXPECT_EQ(ignore.rows()[0].timeLeft(), "10 minutes");
    EXPECT_EQ(guard.counterCount(), 0u);

    // In a channel the nickname stays; with a single nickname there is nowhere to go.
    said.clear();
    for (int i = 0; i < 3; ++i)
        guard.floodcheck(kFirstNetwork, "#chan", "carol", "c@h");
    nicks = {"alpha"};
    for (int i = 0; i < 3; ++i)
        guard.floodcheck(kFirstNetwork, "alpha", "dave", "d@h");
    EXPECT_EQ(nickChanges, Strings{"beta"});
    EXPECT_EQ(ignore.rows().size(), 3u);
}

TEST_F(FloodGuardTest, SendersAreCountedByExactAddress) {
    stored.floodLines = 3;
    // Two nicknames behind one address share a counter...
    guard.floodcheck(kFirstNetwork, "#c", "bob", "b@h");
    guard.floodcheck(kFirstNetwork, "#c", "bob2", "b@h");
    guard.floodcheck(kFirstNetwork, "#c", "bob", "b@h");
    EXPECT_TRUE(guard.floodcheck(kFirstNetwork, "#c", "bob2", "b@h"));
    EXPECT_EQ(ignore.rows()[0].nick, "bob2");  // the nickname of the line that flooded
    // ...while one nickname from two addresses, or an address in another case, has two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(guard.floodcheck(kFirstNetwork, "#c", "carol", "c@one"));
        EXPECT_FALSE(guard.floodcheck(kFirstNetwork, "#c", "carol", "C@ONE"));
    }
    EXPECT_EQ(guard.counterCount(), 2u);
    guard.discardCounters();
    EXPECT_FALSE(guard.floodcheck(kFirstNetwork, "#c", "carol", "c@one"));
}

}  // namespace
}  // namespace nalvo::test
