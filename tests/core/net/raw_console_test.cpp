#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/chat/status_line.h"
#include "core/net/raw_console.h"
#include "fakes/fake_time.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

class RawConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("nalvo-raw-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
        m_time.setLocal({2026, 12, 12, 18, 5, 9});
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string logText() {
        std::ifstream in(m_dir / "logs" / "Nalvoraw.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_dir;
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
        ASSERT_TRUE(raw.startLogging());
        EXPECT_EQ(m_status.current(), "Raw Logging Enabled.");
        raw.RawConsoleWrite(":irc 001 alpha :Welcome", RawConsole::Direction::Server);
        raw.stopLogging();
        EXPECT_EQ(m_status.current(),
                  "Raw Logging Disabled. (" + (m_dir / "logs" / "Nalvoraw.txt").string() + ")");
        ASSERT_TRUE(raw.startLogging());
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
    EXPECT_FALSE(raw.startLogging());
    EXPECT_FALSE(raw.isLogging());
    EXPECT_NE(m_status.current().find("Can't open the Raw Log"), std::string::npos);
    raw.RawConsoleWrite("still works", RawConsole::Direction::Server);
}

}  // namespace
}  // namespace nalvo
