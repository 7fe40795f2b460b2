#include <gtest/gtest.h>

#include <QProcess>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

QString runToEnd(const QStringList& args, int* exitCode) {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(NALVO_PROGRAM, args);
    program.waitForFinished(10000);
    *exitCode = program.exitCode();
    return QString::fromUtf8(program.readAll());
}

TEST(Program, HelpVersionAndBadArgumentsAnswerWithoutADisplay) {
    int code = -1;
    EXPECT_EQ(runToEnd({"--version"}, &code), "NalvoIRC 2.10b3\n");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(runToEnd({"--help"}, &code).startsWith("Usage: nalvoirc [--home DIR]"));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(runToEnd({"http://example.net"}, &code).contains("not an irc:// or ircs://"));
    EXPECT_EQ(code, 2);
}

// The program on the offscreen platform, with the program folder given.
class RunningProgram {
  public:
    RunningProgram(const std::filesystem::path& folder, const QStringList& more = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(NALVO_PROGRAM,
                        QStringList{"--home", QString::fromStdString(folder.string())} + more);
    }
    ~RunningProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    QProcess& process() { return m_process; }
    bool running() const { return m_process.state() == QProcess::Running; }
    /// Ends as the user's desktop would ask it to; true when it ended with status 0.
    bool terminate() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    /// Waits for the program to end by itself; its exit status, or -1 when it did not end.
    int exitCode(int limitMs = 60000) {
        if (!m_process.waitForFinished(limitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

  private:
    QProcess m_process;
};

// A program folder whose user already chose a nickname (so no welcome waits for an answer),
// a server, and another user there who sees what the client does.
class ProgramOnServer : public ::testing::Test {
  protected:
    void watch(const std::string& nick, const std::vector<std::string>& channels) {
        std::ofstream(folder / "nalvo.ini")
            << "[USER]\nnicks=" << nick << ",\nlastnick=" << nick << "\nname=Program Test\n";
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(watcher.logIn(server.port(), "watcher"));
        for (const std::string& channel : channels) {
            watcher.send("JOIN #" + channel);
            ASSERT_TRUE(watcher.waitFor(" 366 watcher #" + channel));
        }
    }
    QString url(const std::string& channel) const {
        return QString::fromStdString("irc://127.0.0.1:" + std::to_string(server.port()) + "/" +
                                      channel);
    }
    /// The client runs on the folder once its lock file is there.
    bool locked(RunningProgram& program) {
        return program.process().waitForStarted(10000) &&
               spinUntil([&] { return std::filesystem::exists(folder / ".nalvoirc.lock"); }, 30000);
    }

    TempFolder home;
    const std::filesystem::path& folder = home.path();
    test::NgircdServer server;
    test::RawIrcUser watcher;
};

// A second launch on the same folder, by any path to it, hands its link to the client that
// runs there and ends with status 0; the running client connects and joins the link's
// channel, and, once connected, joins the channel of the next link there.
TEST_F(ProgramOnServer, ASecondLaunchHandsItsLinkToTheRunningClient) {
    watch("firstrun", {"handover", "more"});
    RunningProgram first(folder);
    ASSERT_TRUE(locked(first));
    RunningProgram second(folder, {url("handover")});
    EXPECT_EQ(second.exitCode(), 0) << second.process().readAll().toStdString();
    EXPECT_TRUE(watcher.waitFor(":firstrun!", 30000)) << watcher.received();
    EXPECT_TRUE(watcher.waitFor("JOIN :#handover", 30000)) << watcher.received();

    // Another path to the folder is the same folder.
    const std::filesystem::path link = folder.string() + "-link";
    std::filesystem::create_directory_symlink(folder, link);
    RunningProgram third(link, {url("more")});
    EXPECT_EQ(third.exitCode(), 0) << third.process().readAll().toStdString();
    EXPECT_TRUE(watcher.waitFor("JOIN :#more", 30000)) << watcher.received();
    RunningProgram plain(folder);  // without a link the client is only raised
    EXPECT_EQ(plain.exitCode(), 0) << plain.process().readAll().toStdString();
    std::filesystem::remove(link);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(first.terminate()) << first.process().readAll().toStdString();
}

// A client that crashed leaves its lock file and socket behind: the next launch sees that
// nobody holds them, takes the folder over and opens its link itself.
TEST_F(ProgramOnServer, ALockLeftByACrashIsTakenOver) {
    watch("crashed", {"after"});
    {
        RunningProgram crashing(folder);
        ASSERT_TRUE(locked(crashing));
        ::kill(static_cast<pid_t>(crashing.process().processId()), SIGKILL);
        crashing.process().waitForFinished(10000);
    }
    ASSERT_TRUE(std::filesystem::exists(folder / ".nalvoirc.lock"));
    RunningProgram next(folder, {url("after")});
    EXPECT_TRUE(watcher.waitFor(":crashed!", 30000)) << watcher.received();
    EXPECT_TRUE(watcher.waitFor("JOIN :#after", 30000)) << watcher.received();
    EXPECT_TRUE(next.running());
    EXPECT_TRUE(next.terminate()) << next.process().readAll().toStdString();
}

// A new folder: the welcome is up when the signal comes, and goes with the window.
TEST(Program, TerminationSignalClosesInOrderAndSavesTheSettings) {
    TempFolder home;
    const std::filesystem::path& folder = home.path();
    RunningProgram program(folder);
    ASSERT_TRUE(program.process().waitForStarted(5000));
    // The first run creates the program folder with the default server list.
    ASSERT_TRUE(spinUntil([&] { return std::filesystem::exists(folder / "nlvsrvs.txt"); }));
    spinFor(500);
    EXPECT_TRUE(program.terminate()) << program.process().readAll().toStdString();
    std::ifstream ini(folder / "nalvo.ini");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("[USER]"), std::string::npos);
    for (const char* sub : {"logs", "themes", "scripts/objects", "Received Files", "Menu Mods"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / sub)) << sub;
}

}  // namespace
}  // namespace nalvo::test
