#include <gtest/gtest.h>

#include <QProcess>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST(Program, TerminationSignalClosesInOrderAndSavesTheSettings) {
    TempFolder home;
    const std::filesystem::path& folder = home.path();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(NALVO_PROGRAM, {"--home", QString::fromStdString(folder.string())});
    ASSERT_TRUE(program.waitForStarted(5000));
    // The first run creates the program folder with the default server list.
    ASSERT_TRUE(spinUntil([&] { return std::filesystem::exists(folder / "nlvsrvs.txt"); }));
    spinFor(500);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    std::ifstream ini(folder / "nalvo.ini");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("[USER]"), std::string::npos);
    for (const char* sub : {"logs", "themes", "scripts/objects", "Received Files", "Menu Mods"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / sub)) << sub;
}

}  // namespace
}  // namespace nalvo::test
