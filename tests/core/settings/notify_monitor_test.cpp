#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/common/server_features.h"
#include "core/settings/notify_list.h"
#include "core/settings/notify_rows.h"
#include "core/settings/notify_watch.h"
#include "fakes/recording_session.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// A network named "Libera" whose server offers MONITOR with `limit` (0: not at all). What the
// watch says, the events it raises and the details it asks for go to `said`, in order; lines
// for "Server Msgs." are marked "server:".
class NotifyMonitorTest : public NotifyRowsTest {
  protected:
    Strings take() { return std::exchange(said, {}); }

    RecordingSession session;
    Strings said;
    std::size_t limit = 100;
    NotifyWatch watch{
        {.list = list,
         .network = kFirstNetwork,
         .sender = session,
         .networkName = [] { return std::string("Libera"); },
         .announce = [this](const std::string&, const std::string& text) { said.push_back(text); },
         .raiseEvent = [this](const std::string& event,
                              const std::string& nick) { said.push_back(event + " " + nick); },
         .radarquery = [this](const std::string& nick) { said.push_back("radar " + nick); },
         .sameNick = nullptr,
         .monitorLimit = [this] { return limit; },
         .serverMessage = [this](const std::string& text) { said.push_back("server: " + text); }}};
};

const char* const kJoined = "a user on your notify list has joined irc ";
const char* const kLeft = "a user on your notify list as left irc ";

// The lag timer's turns: at the login and two minutes later. The server's list takes the entries
// for this network once, each nick once and up to its limit; without MONITOR it is ISON each turn.
TEST_F(NotifyMonitorTest, TheLoginHandsTheServerTheListOrAsksWithIson) {
    const struct {
        std::size_t limit;
        Strings login;
        Strings later;
        Strings told;
    } cases[] = {
        {0, {"ISON alpha Bob bob carol"}, {"ISON alpha Bob bob carol"}, {}},
        {100, {"MONITOR + alpha,Bob,carol"}, {}, {}},
        {ServerFeatures::kNoLimit, {"MONITOR + alpha,Bob,carol"}, {}, {}},
        {2,
         {"MONITOR + alpha,Bob"},
         {},
         {"server: *** Only the first 2 nicknames of your notify list are watched: the server's "
          "limit."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        limit = c.limit;
        load("alpha,Bob,dave@OFTC,bob@Libera,carol");
        watch.poll();
        EXPECT_EQ(session.take(), c.login);
        watch.poll();
        EXPECT_EQ(session.take(), c.later);
        EXPECT_EQ(take(), c.told);
        // A reconnection starts again: the new connection's list is empty.
        watch.clearnotify();
        watch.poll();
        EXPECT_EQ(session.take(), c.login);
        EXPECT_EQ(take(), c.told);
        watch.clearnotify();
    }
}

// 730 and 731 tell what ISON's answers tell, in the same words: the first word of each nick
// since it was handed over says who is there already, later ones who arrived or left.
TEST_F(NotifyMonitorTest, OnlineAndOfflineNewsAnnounceArrivalsAndDeparturesOnce) {
    load("Bob,carol,dave");
    watch.poll();
    session.take();
    const struct {
        bool online;
        const char* targets;
        Strings rows;
        Strings told;
    } steps[] = {
        {true,
         "bob!b@h.example,CAROL!c@h",
         {"Bob+", "carol+", "dave"},
         {"Bob is on IRC.", kJoined + std::string("Bob"), "radar Bob", "carol is on IRC.",
          kJoined + std::string("carol"), "radar carol"}},
        {false, "dave", {"Bob+", "carol+", "dave"}, {}},
        {true, "bob!b@h.example", {"Bob+", "carol+", "dave"}, {}},  // no news: nothing said
        {false,
         "carol",
         {"Bob+", "carol", "dave"},
         {"carol has Left IRC.", kLeft + std::string("carol")}},
        {true,
         "dave!d@h,zed!z@h",  // zed is nobody's
         {"Bob+", "carol", "dave+"},
         {"dave has joined IRC.", kJoined + std::string("dave"), "radar dave"}},
        // An ISON answer to a question the user typed is not the watch's.
        {false, nullptr, {"Bob+", "carol", "dave+"}, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& step = steps[i];
        if (!step.targets)
            watch.isonReply("");
        else if (step.online)
            watch.monitorOnline(step.targets);
        else
            watch.monitorOffline(step.targets);
        EXPECT_EQ(nicks(), step.rows) << "step " << i;
        EXPECT_EQ(take(), step.told) << "step " << i;
    }
    EXPECT_EQ(session.take(), Strings{});

    // Connected again: those already there are on IRC, not newly joined.
    watch.clearnotify();
    watch.poll();
    watch.monitorOnline("dave!d@h");
    EXPECT_EQ(take(), (Strings{"dave is on IRC.", kJoined + std::string("dave"), "radar dave"}));
}

// Every line stays within 512 bytes with its CR LF, and no more nicks than the limit go out.
TEST_F(NotifyMonitorTest, LongListsAreSplitIntoLinesWithinTheLimit) {
    Strings all;
    std::string text;
    for (int i = 0; i < 60; ++i) {
        all.push_back("watcher" + std::string(20, static_cast<char>('a' + i % 26)) +
                      std::to_string(i));
        text += (text.empty() ? "" : ",") + all.back();
    }
    for (const std::size_t max : {ServerFeatures::kNoLimit, std::size_t{41}}) {
        SCOPED_TRACE(max);
        limit = max;
        load(text);
        watch.poll();
        const Strings lines = session.take();
        EXPECT_GT(lines.size(), 1u);
        std::string sent;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size() + 2, 512u) << line;
            ASSERT_TRUE(line.starts_with("MONITOR + ")) << line;
            sent += (sent.empty() ? "" : ",") + line.substr(10);
        }
        const Strings expected(
            all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(max, all.size())));
        std::string wanted;
        for (const std::string& nick : expected)
            wanted += (wanted.empty() ? "" : ",") + nick;
        EXPECT_EQ(sent, wanted);
        watch.clearnotify();
        take();
    }
}

// Entries edited while connected go on and off the server's list at once; marks and details
// changing send nothing, and neither does an edit without MONITOR or while disconnected.
TEST_F(NotifyMonitorTest, EditsOfTheListFollowOnTheServersList) {
    load("bob,carol");
    watch.poll();
    EXPECT_EQ(session.take(), Strings{"MONITOR + bob,carol"});
    watch.monitorOnline("bob!b@h,carol!c@h");
    take();

    const struct {
        const char* what;
        std::function<void()> edit;
        Strings lines;
        Strings rows;
    } steps[] = {
        {"added", [&] { list.append("dave"); }, {"MONITOR + dave"}, {"bob+", "carol+", "dave"}},
        {"added for another network",
         [&] { list.append("erin@OFTC"); },
         {},
         {"bob+", "carol+", "dave", "erin@OFTC"}},
        {"a second entry of a nick",
         [&] { list.append("DAVE@Libera"); },
         {},
         {"bob+", "carol+", "dave", "erin@OFTC", "DAVE@Libera"}},
        {"renamed",
         [&] { list.rename(2, "dan"); },
         {"MONITOR + dan"},
         {"bob+", "carol+", "dan", "erin@OFTC", "DAVE@Libera"}},
        {"renamed again",
         [&] { list.rename(4, "fred@Libera"); },
         {"MONITOR - dave", "MONITOR + fred"},
         {"bob+", "carol+", "dan", "erin@OFTC", "fred@Libera"}},
        // bob's mark here goes without a word: no news of him will come.
        {"moved away",
         [&] { list.setNetwork(0, "OFTC"); },
         {"MONITOR - bob"},
         {"bob@OFTC", "carol+", "dan", "erin@OFTC", "fred@Libera"}},
        {"moved here",
         [&] { list.setNetwork(3, "Libera"); },
         {"MONITOR + erin"},
         {"bob@OFTC", "carol+", "dan", "erin@Libera", "fred@Libera"}},
        {"removed",
         [&] { list.remove(1); },
         {"MONITOR - carol"},
         {"bob@OFTC", "dan", "erin@Libera", "fred@Libera"}},
        {"details",
         [&] { list.fillWhois(kFirstNetwork, "dan", "Dan", "d@h", "irc", "", ""); },
         {},
         {"bob@OFTC", "dan", "erin@Libera", "fred@Libera"}},
    };
    for (const auto& step : steps) {
        step.edit();
        EXPECT_EQ(session.take(), step.lines) << step.what;
        EXPECT_EQ(nicks(), step.rows) << step.what;
    }
    EXPECT_EQ(take(), Strings{});

    watch.clearnotify();
    list.append("gina");
    EXPECT_EQ(session.take(), Strings{});
    limit = 0;
    watch.poll();
    session.take();
    list.append("hank");
    EXPECT_EQ(session.take(), Strings{});
}

// 734: the server had no room for some nicks. They are said once not to be watched, their news
// is not believed, and the list is taken to hold what it holds now: a nick added later waits
// for one to leave.
TEST_F(NotifyMonitorTest, NicksTheFullListRefusedAreToldOnceAndLeftOut) {
    limit = 10;
    load("alpha,bob,carol,dave");
    watch.poll();
    session.take();
    watch.monitorRefused("carol,dave");
    EXPECT_EQ(take(), Strings{"server: *** The server's watch list is full: carol, dave are not "
                              "watched."});
    watch.monitorRefused("dave,zed");  // told already, and never sent
    watch.monitorOnline("carol!c@h");
    EXPECT_EQ(take(), Strings{});
    EXPECT_EQ(nicks(), (Strings{"alpha", "bob", "carol", "dave"}));

    list.append("erin");
    EXPECT_EQ(session.take(), Strings{});
    EXPECT_EQ(take(), Strings{"server: *** Only the first 2 nicknames of your notify list are "
                              "watched: the server's limit."});
    list.remove(0);
    EXPECT_EQ(session.take(), (Strings{"MONITOR - alpha", "MONITOR + erin"}));
    watch.monitorOnline("erin!e@h");
    EXPECT_EQ(take(), (Strings{"erin is on IRC.", kJoined + std::string("erin"), "radar erin"}));
}

}  // namespace
}  // namespace nalvo::test
