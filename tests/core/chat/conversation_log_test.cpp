/*
 * Tests conversation logs as the registry writes them. Opening a conversation starts a log file
 * under the folder's logs folder, with a header line and a rule. Lines are written with their
 * control codes kept, and closing writes a rule and a footer stamped with the fixture clock. The
 * remaining tests cover rejoining, a log that can't be created or written, and turning network
 * names into file names that stay inside the logs folder.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/chat/registry_fixture.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The 55-dash rule is written after the header and before the footer.
const std::string kRule(55, '-');

class ConversationLogTest : public RegistryTest {
  protected:
    // With autoLog on, every conversation the registry opens starts logging at once.
    ConversationLogTest() { settings.misc.autoLog = true; }
    std::string log(const std::string& name) const {
        return readBytes(folder / "logs" / (name + ".txt"));
    }
};

// Each case opens one kind of conversation. It checks the log path and the status notice, adds one
// line with a bold code kept raw, advances 61 seconds and closes. The footer is then stamped one
// minute and one second after the header.
TEST_F(ConversationLogTest, EachKindWritesItsHeaderLinesAndFooter) {
    struct Case {
        std::function<Tpickeritem&()> open;
        std::string file;
        std::string header;
        std::string notice;
    };
    const Case cases[] = {
        {[&]() -> Tpickeritem& { return registry.openchannel("#nalvo"); }, "#nalvo",
         "Logging Started for Channel #nalvo at 12/24/2026 at 18:05:09", "Now Logging #nalvo as "},
        {[&]() -> Tpickeritem& { return registry.openprivate("bob", "b@h"); }, "bob",
         "Logging Started for Private Chat with bob at 12/24/2026 at 18:05:09",
         "Now Logging Private Chat with bob as "},
        {[&]() -> Tpickeritem& { return registry.opendccchat("carl", "h"); }, "carl",
         "Logging Started for DCC Chat with carl at 12/24/2026 at 18:05:09",
         "Now Logging DCC Chat with carl as "},
    };
    for (const Case& c : cases) {
        Tpickeritem& record = c.open();
        const std::string path = (folder / "logs" / (c.file + ".txt")).string();
        EXPECT_EQ(record.log.logPath(), path);
        EXPECT_EQ(status.current(), c.notice + path);
        registry.addline(record, "\x02hello\x02 there", TextStyle::Other);
        time.advanceSeconds(61);
        registry.closeconversation(record, false);
        EXPECT_EQ(status.current(), "Logging Terminated. (" + path + ")");
        EXPECT_EQ(log(c.file), c.header + "\n" + kRule + "\n\x02hello\x02 there\n" + kRule +
                                   "\nLog Terminated. 12/24/2026 at 18:06:10\n\n");
        // Resetting the clock lets the next case expect the same header stamp.
        time.setLocal({2026, 12, 24, 18, 5, 9});
    }
}

// Channel names match without regard to case, so reopening as "#A" appends a second header, under
// the new spelling, to "#a.txt". It creates no file of its own. closeall writes the second footer.
TEST_F(ConversationLogTest, RejoiningAChannelAppendsToTheSameLog) {
    registry.closeconversation(registry.openchannel("#a"), false);
    Tpickeritem& again = registry.openchannel("#A");  // one channel whatever its case
    registry.addline(again, "back", TextStyle::Other);
    registry.closeall();
    const std::string stamp = "12/24/2026 at 18:05:09";
    EXPECT_EQ(log("#a"), "Logging Started for Channel #a at " + stamp + "\n" + kRule + "\n" +
                             kRule + "\nLog Terminated. " + stamp + "\n\n" +
                             "Logging Started for Channel #A at " + stamp + "\n" + kRule +
                             "\nback\n" + kRule + "\nLog Terminated. " + stamp + "\n\n");
    EXPECT_FALSE(fs::exists(folder / "logs" / "#A.txt"));
}

// A file stands where the logs folder should be, so no log starts. The conversation must still
// take lines and close normally.
TEST_F(ConversationLogTest, AnUnwritableLogFolderLeavesTheConversationWorking) {
    writeBytes(folder / "logs", "a file where the folder should be");
    Tpickeritem& channel = registry.openchannel("#a");
    EXPECT_EQ(status.current(), "Can't create a LogFile.");
    EXPECT_FALSE(channel.log.isLogging());
    registry.addline(channel, "still here", TextStyle::Other);
    EXPECT_EQ(channel.chatview->words().size(), 2u);
    registry.closeconversation(channel, false);
    EXPECT_EQ(registry.findchannel("#a"), nullptr);
}

// /dev/full refuses every write, so the header fails and counts as a log that can't be created.
TEST_F(ConversationLogTest, AFailedWriteSwitchesLoggingOff) {
    fs::create_directories(folder / "logs");
    fs::create_symlink("/dev/full", folder / "logs" / "#full.txt");
    Tpickeritem& channel = registry.openchannel("#full");
    EXPECT_EQ(status.current(), "Can't create a LogFile.");  // the header could not be written
    EXPECT_FALSE(channel.log.isLogging());
    const std::size_t notices = status.notices().size();
    registry.addline(channel, "shown all the same", TextStyle::Other);
    registry.closeconversation(channel, false);
    // A log that never started writes no footer and posts no closing notice.
    EXPECT_EQ(status.notices().size(), notices);  // no footer, no notice
}

// A log whose file stops taking lines after the header: a pipe whose reader goes away.
TEST_F(ConversationLogTest, ALogThatCannotBeWrittenAnyMoreIsReportedOnceAndSwitchedOff) {
    fs::create_directories(folder / "logs");
    const fs::path pipe = folder / "logs" / "#c.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a FIFO for writing waits for a reader; a non-blocking reader lets the registry's
    // open go through, and closing it later makes every write fail.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Writing into a pipe nobody reads raises SIGPIPE; the program lives on and sees EPIPE.
    struct sigaction ignore = {}, previous = {};
    // Ignored SIGPIPE leaves the test process alive while writes fail with EPIPE; the previous
    // handler is restored after closing.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    Tpickeritem& channel = registry.openchannel("#c");
    ASSERT_TRUE(channel.log.isLogging());
    ::close(reader);
    const std::size_t notices = status.notices().size();
    registry.addline(channel, "lost", TextStyle::Other);
    registry.addline(channel, "shown all the same", TextStyle::Other);
    registry.closeconversation(channel, false);
    ::sigaction(SIGPIPE, &previous, nullptr);

    // Two lines failed, but exactly one notice follows: the first failure switches logging off,
    // and no footer or terminated notice comes after it.
    EXPECT_EQ(Strings(status.notices().begin() + static_cast<std::ptrdiff_t>(notices),
                      status.notices().end()),
              Strings{"Can't write the log of #c (Broken pipe); logging of #c is off."});
}

// Separators, control bytes and NUL become underscores. Names made only of dots, and the empty
// name, become underscores too. Dots mixed with other characters, and UTF-8 bytes, stay as they
// are.
TEST(ConversationLogName, NamesFromTheNetworkStayInsideTheLogsFolder) {
    struct Case {
        std::string name;
        std::string safe;
    };
    for (const Case& c :
         {Case{"#nalvo", "#nalvo"}, Case{"#a/b\\c", "#a_b_c"}, Case{"..", "__"}, Case{".", "_"},
          Case{"", "_"}, Case{"../../etc", ".._.._etc"}, Case{"#a\x01\x7f", "#a__"},
          Case{std::string("#a\0b", 4), "#a_b"}, Case{"#caf\xc3\xa9", "#caf\xc3\xa9"}})
        EXPECT_EQ(ConversationLog::safeFileName(c.name), c.safe) << c.name;
}

// Names that would climb out of the folder or make subfolders still log, each to a file directly
// inside the logs folder.
TEST_F(ConversationLogTest, ChannelNamesWithSeparatorsAreLoggedInsideTheLogsFolder) {
    for (const char* name : {"#../../escape", "..", "#a/b"}) {
        Tpickeritem& channel = registry.openchannel(name);
        ASSERT_TRUE(channel.log.isLogging()) << name;
        EXPECT_EQ(fs::path(channel.log.logPath()).parent_path(), folder / "logs") << name;
    }
    EXPECT_TRUE(fs::exists(folder / "logs" / "#.._.._escape.txt"));
    EXPECT_TRUE(fs::exists(folder / "logs" / "__.txt"));
}

}  // namespace
}  // namespace nalvo::test
