#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/chat/status_line.h"
#include "core/net/raw_console.h"
#include "fakes/fake_time.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

class RawConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { m_time.setLocal({2026, 12, 12, 18, 5, 9}); }
    std::string logText() {
        std::ifstream in(m_dir / "logs" / "Nalvoraw.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempFolder m_temp;
    fs::path m_dir = m_temp.path();
    test::FakeTime m_time;
    StatusLine m_status;
};

TEST_F(RawConsoleTest, HistoryKeeps99EntriesAndTurnsPipesIntoCtcpBytes) {
    RawConsole raw(m_time, m_status, m_dir);
    EXPECT_FALSE(raw.submitInput("   "));
    EXPECT_TRUE(raw.history().empty());
    EXPECT_FALSE(raw.historyUp());

    EXPECT_EQ(raw.submitInput("  PRIVMSG bob :|VERSION|  "), "PRIVMSG bob :\x01VERSION\x01");
    EXPECT_EQ(raw.history().back(), "PRIVMSG bob :|VERSION|");
    for (int i = 1; i <= 99; ++i)
        raw.submitInput("line " + std::to_string(i));
    ASSERT_EQ(raw.history().size(), 99u);
    EXPECT_EQ(raw.history().front(), "line 1");  // the 100th entry pushed the first out

    EXPECT_EQ(raw.historyUp(), "line 99");
    EXPECT_EQ(raw.historyUp(), "line 98");
    EXPECT_EQ(raw.historyDown(), "line 98");
    EXPECT_EQ(raw.historyDown(), "line 99");
    EXPECT_EQ(raw.historyDown(), "");
}

// What the input line shows after each key, starting right after "a", "b", "c" were sent;
// nothing means the input stays as it was.
TEST_F(RawConsoleTest, HistoryKeysStopPastTheOldestEntry) {
    using Shown = std::optional<std::string>;
    const struct {
        const char* keys;
        std::vector<Shown> shown;
    } cases[] = {
        {"UUUD", {"c", "b", "a", "a"}},
        {"UUUUD", {"c", "b", "a", {}, "a"}},
        {"UUUDD", {"c", "b", "a", "a", "b"}},
        {"UDD", {"c", "c", ""}},
        {"D", {""}},
        {"UUDU", {"c", "b", "b", "b"}},
    };
    for (const auto& c : cases) {
        RawConsole raw(m_time, m_status, m_dir);
        for (const char* line : {"a", "b", "c"})
            raw.submitInput(line);
        std::vector<Shown> shown;
        for (const char* key = c.keys; *key; ++key)
            shown.push_back(*key == 'U' ? raw.historyUp() : Shown(raw.historyDown()));
        EXPECT_EQ(shown, c.shown) << c.keys;
    }
}

TEST_F(RawConsoleTest, LongInputIsCutBetweenCharacters) {
    const std::string e = "\xc3\xa9";         // one character, two bytes
    const std::string euro = "\xe2\x82\xac";  // one character, three bytes
    const struct {
        std::string input;
        std::string taken;
    } cases[] = {
        {std::string(249, 'x') + e + "tail", std::string(249, 'x') + e},
        {std::string(248, 'x') + euro + euro + euro, std::string(248, 'x') + euro + euro},
        {[&] {
             std::string text;
             for (int i = 0; i < 260; ++i)
                 text += e;
             return text;
         }(),
         [&] {
             std::string text;
             for (int i = 0; i < 250; ++i)
                 text += e;
             return text;
         }()},
        {std::string(300, 'x'), std::string(250, 'x')},
    };
    for (const auto& c : cases) {
        RawConsole raw(m_time, m_status, m_dir);
        EXPECT_EQ(raw.submitInput(c.input), c.taken) << c.input.size();
        EXPECT_EQ(raw.history().back(), c.taken);
    }
}

TEST_F(RawConsoleTest, ViewShowsSentLinesBoldOnlyWhileShowRawDataIsOn) {
    RawConsole raw(m_time, m_status, m_dir);
    raw.RawConsoleWrite("PING :a", RawConsole::Direction::Server);
    EXPECT_TRUE(raw.view().empty());
    raw.setShowRawData(true);
    raw.RawConsoleWrite("PING :b", RawConsole::Direction::Server);
    raw.RawConsoleWrite("PONG :b", RawConsole::Direction::User);
    ASSERT_EQ(raw.view().size(), 2u);
    EXPECT_FALSE(raw.view()[0].sent);
    EXPECT_TRUE(raw.view()[1].sent);
    raw.clearView();
    EXPECT_TRUE(raw.view().empty());
}

TEST_F(RawConsoleTest, LogHasItsHeaderAndFooterAndAppendsAcrossSessions) {
    {
        RawConsole raw(m_time, m_status, m_dir);
        raw.startLogging();
        ASSERT_TRUE(raw.isLogging());
        EXPECT_EQ(m_status.current(), "Raw Logging Enabled.");
        raw.RawConsoleWrite(":irc 001 alpha :Welcome", RawConsole::Direction::Server);
        raw.stopLogging();
        EXPECT_EQ(m_status.current(),
                  "Raw Logging Disabled. (" + (m_dir / "logs" / "Nalvoraw.txt").string() + ")");
        raw.startLogging();
        ASSERT_TRUE(raw.isLogging());
        raw.stopLogging(true);
    }
    const std::string rule(55, '-');
    const std::string session =
        "NalvoIRC v2.10b3 Raw Data Facility\n"
        "Raw Logging Started 12/12/2026 at 18:05:09\n" +
        rule + "\n";
    EXPECT_EQ(logText(), session + ":irc 001 alpha :Welcome\n" + rule +
                             "\nRaw Logging Terminated 12/12/2026 at 18:05:09\n\n" + session +
                             rule +
                             "\nRaw Logging Terminated by Shutdown 12/12/2026 at 18:05:09\n\n");
}

TEST_F(RawConsoleTest, UnwritableLogFolderLeavesLoggingOffWithANotice) {
    std::ofstream(m_dir / "logs") << "a file where the folder should be";
    RawConsole raw(m_time, m_status, m_dir);
    raw.startLogging();
    EXPECT_FALSE(raw.isLogging());
    EXPECT_NE(m_status.current().find("Can't open the Raw Log"), std::string::npos);
    raw.RawConsoleWrite("still works", RawConsole::Direction::Server);
}

}  // namespace
}  // namespace nalvo
