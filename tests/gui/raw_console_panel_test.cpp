#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <fstream>

#include "core/chat/status_line.h"
#include "core/net/raw_console.h"
#include "fakes/fake_time.h"
#include "fakes/recording_connection_control.h"
#include "gui/named_child.h"
#include "gui/raw_console_panel.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

class RawConsolePanelTest : public ::testing::Test {
  protected:
    RawConsolePanelTest() {
        connection.setState({.rawInputEnabled = true});
        panel.resize(600, 300);
        panel.show();
    }

    template <typename W>
    W* child(const char* name) {
        return namedChild<W>(panel, name);
    }
    QLineEdit* input() { return child<QLineEdit>("rawInput"); }
    QPlainTextEdit* view() { return child<QPlainTextEdit>("rawView"); }
    void type(const QString& text, Qt::Key key = Qt::Key_Return) {
        input()->setText(text);
        QTest::keyClick(input(), key);
    }

    // Tests run in parallel processes: each needs a folder of its own.
    TempFolder m_temp;
    std::filesystem::path m_folder = m_temp.path();
    FakeTime time;
    StatusLine status;
    RawConsole console{time, status, m_folder};
    RecordingConnectionControl connection;
    RawConsolePanel panel{console, connection};
};

TEST_F(RawConsolePanelTest, EnterSendsTheLineWithCtcpBytesAndBlankInputStays) {
    type("PRIVMSG bob :|VERSION|");
    type("  PING x  ", Qt::Key_Enter);
    EXPECT_EQ(connection.rawLines,
              (std::vector<std::string>{"PRIVMSG bob :\x01VERSION\x01", "PING x"}));
    EXPECT_TRUE(input()->text().isEmpty());

    type("   ");
    EXPECT_EQ(connection.rawLines.size(), 2u);
    EXPECT_EQ(input()->text(), "   ");
    EXPECT_EQ(input()->maxLength(), 250);
}

TEST_F(RawConsolePanelTest, UpAndDownWalkTheHistory) {
    type("one");
    type("two");
    struct Step {
        Qt::Key key;
        const char* shown;
    };
    // Past the oldest entry Up leaves the input alone and Down shows the oldest entry again.
    for (const Step s :
         {Step{Qt::Key_Up, "two"}, Step{Qt::Key_Up, "one"}, Step{Qt::Key_Up, "one"},
          Step{Qt::Key_Down, "one"}, Step{Qt::Key_Down, "two"}, Step{Qt::Key_Down, ""}}) {
        QTest::keyClick(input(), s.key);
        EXPECT_EQ(input()->text(), s.shown);
    }
    EXPECT_EQ(connection.rawLines.size(), 2u);  // walking sends nothing
}

TEST_F(RawConsolePanelTest, InputIsEnabledOnlyWhileTheConnectionAllowsIt) {
    EXPECT_TRUE(input()->isEnabled());
    connection.setState({.rawInputEnabled = false});
    EXPECT_FALSE(input()->isEnabled());
    connection.setState({.rawInputEnabled = true});
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(RawConsolePanelTest, ShowsSentLinesBoldAndClears) {
    console.RawConsoleWrite("hidden", RawConsole::Direction::Server);
    QTest::mouseClick(child<QCheckBox>("showRawData"), Qt::LeftButton);
    EXPECT_TRUE(console.showRawData());
    console.RawConsoleWrite("NICK alpha", RawConsole::Direction::User);
    console.RawConsoleWrite(":srv 001 alpha :Hi \xc3\xa9t\xc3\xa9", RawConsole::Direction::Server);

    QTextDocument* doc = view()->document();
    ASSERT_EQ(doc->blockCount(), 2);
    EXPECT_EQ(doc->firstBlock().text(), "NICK alpha");
    EXPECT_EQ(doc->lastBlock().text(), QString::fromUtf8(":srv 001 alpha :Hi \xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(doc->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(doc->lastBlock().begin().fragment().charFormat().fontWeight(), QFont::Normal);

    QTest::mouseClick(child<QPushButton>("clearRaw"), Qt::LeftButton);
    EXPECT_TRUE(console.view().empty());
    EXPECT_TRUE(doc->isEmpty());
    console.RawConsoleWrite("after", RawConsole::Direction::Server);
    EXPECT_EQ(doc->blockCount(), 1);
}

TEST_F(RawConsolePanelTest, ViewFollowsTheEndUnlessScrolledUpByMoreThanItsHeight) {
    console.setShowRawData(true);
    for (int i = 0; i < 200; ++i)
        console.RawConsoleWrite("line " + std::to_string(i), RawConsole::Direction::Server);
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), bar->pageStep() * 2);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Within a screenful of the end the view still follows.
    bar->setValue(bar->maximum() - bar->pageStep());
    console.RawConsoleWrite("near", RawConsole::Direction::Server);
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(10);
    console.RawConsoleWrite("far", RawConsole::Direction::Server);
    EXPECT_EQ(bar->value(), 10);
}

TEST_F(RawConsolePanelTest, ViewDropsItsOldestLinesWithTheConsole) {
    console.setShowRawData(true);
    const int limit = static_cast<int>(RawConsole::kViewLimit);
    for (int i = 0; i < limit + 3; ++i)
        console.RawConsoleWrite("line " + std::to_string(i), RawConsole::Direction::Server);
    EXPECT_EQ(view()->document()->blockCount(), limit);
    EXPECT_EQ(view()->document()->firstBlock().text(), "line 3");
    EXPECT_EQ(console.view().front().text, "line 3");
}

TEST_F(RawConsolePanelTest, LogSwitchFollowsTheConsoleEvenWhenOpeningFails) {
    QCheckBox* log = child<QCheckBox>("logRawData");
    QTest::mouseClick(log, Qt::LeftButton);
    EXPECT_TRUE(console.isLogging());
    EXPECT_TRUE(log->isChecked());
    console.stopLogging(true);  // the teardown ends logging
    EXPECT_FALSE(log->isChecked());

    // A folder where the log file should be cannot be opened as a file.
    std::filesystem::remove(console.logPath());
    std::filesystem::create_directories(console.logPath());
    QTest::mouseClick(log, Qt::LeftButton);
    EXPECT_FALSE(console.isLogging());
    EXPECT_FALSE(log->isChecked());
}

// With several networks the panel shows the console of the one in view: its lines, its
// switches and its history, and raw lines go to its connection.
TEST_F(RawConsolePanelTest, FollowsTheConsoleOfAnotherNetworkAndBack) {
    console.setShowRawData(true);
    console.RawConsoleWrite("home line", RawConsole::Direction::Server);
    type("home typed");
    RawConsole otherConsole{time, status, m_folder};
    RecordingConnectionControl otherConnection;
    otherConsole.RawConsoleWrite("hidden", RawConsole::Direction::Server);
    QCheckBox* show = child<QCheckBox>("showRawData");

    panel.follow(otherConsole, otherConnection, "OtherNet");
    EXPECT_EQ(panel.title(), "Raw Console - OtherNet");
    EXPECT_TRUE(view()->document()->isEmpty());
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(input()->isEnabled()) << "its connection is not up";
    otherConnection.setState({.rawInputEnabled = true});
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_TRUE(otherConsole.showRawData());
    otherConsole.RawConsoleWrite("far line", RawConsole::Direction::Server);
    connection.setState({.rawInputEnabled = false});  // the first network's state is not its
    type("far typed");
    QTest::keyClick(input(), Qt::Key_Up);
    EXPECT_EQ(input()->text(), "far typed");
    EXPECT_EQ(otherConnection.rawLines, std::vector<std::string>{"far typed"});
    EXPECT_EQ(view()->document()->toPlainText(), "far line");

    console.RawConsoleWrite("home again", RawConsole::Direction::Server);
    panel.follow(console, connection, "");
    EXPECT_EQ(panel.title(), "Raw Console");
    EXPECT_EQ(view()->document()->toPlainText(), "home line\nhome again");
    EXPECT_TRUE(show->isChecked());
    EXPECT_FALSE(input()->isEnabled());
    EXPECT_EQ(connection.rawLines, std::vector<std::string>{"home typed"});
}

}  // namespace
}  // namespace nalvo::test
