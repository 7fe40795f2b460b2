#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/file_server_scenario.h"

namespace nalvo::test {
namespace {

// Visitors who try to reach beyond the served folder. The root holds a link to the program
// folder and a link to the settings file; the program folder holds nalvo.ini beside the root.
class FileServerHostile : public FileServerScenario {
  protected:
    FileServerHostile() {
        std::filesystem::create_directory_symlink(folder(), root() / "home");
        std::filesystem::create_symlink(folder() / "nalvo.ini", root() / "settings.ini");
        bob = visit("bob");
        received(*bob);
        sentLines();
    }

    /// Nothing the visitor received names a place outside the root, lists a link out of it
    /// or shows a file from outside (the visitor's own words may come back in a refusal).
    void expectNothingLeaked(const Strings& replies) {
        for (const std::string& line : replies) {
            EXPECT_EQ(line.find(folder().string()), std::string::npos) << line;
            EXPECT_EQ(line.find("settings.ini  -"), std::string::npos) << line;
            EXPECT_EQ(line.find("[home]"), std::string::npos) << line;
            EXPECT_EQ(line.find("nlvsrvs"), std::string::npos) << line;
            EXPECT_EQ(line.find("[USER]"), std::string::npos) << line;
            EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        }
    }

    FakeStreamSocket* bob = nullptr;
};

TEST_F(FileServerHostile, NothingOutsideTheRootIsListedOrSent) {
    struct Step {
        std::string typed;
        Strings replies;
    };
    const std::vector<Step> steps = {
        {"cd ..", {"/"}},
        {"cd /", {"Can't find /"}},
        {"cd ../../etc", {"Can't find ../../etc"}},
        {"cd c:\\", {"Can't find c:\\"}},
        {"cd home", {"Can't find home"}},
        {"get ../nalvo.ini", {"../nalvo.ini doesn't exist."}},
        {"get /etc/passwd", {"/etc/passwd doesn't exist."}},
        {"get settings.ini", {"settings.ini doesn't exist."}},
        {"get home/nalvo.ini", {"home/nalvo.ini doesn't exist."}},
        {"get readme.txt\r\r", {"readme.txt? doesn't exist."}},
        {"get bad\r\nname", {"bad doesn't exist."}},
        {"get " + std::string(10000, 'a'), {}},
        {"cd " + std::string(10000, '.'), {}},
        {"dir", {"/", " [music]", "  readme.txt  -  5", "/"}},
        {"cd music", {"/Music/"}},
        {"cd ../..", {"Can't find ../.."}},
        {"cd..", {"/"}},
        {"cd..", {"/"}},
    };
    for (const Step& step : steps) {
        const Strings replies = type(*bob, step.typed);
        EXPECT_EQ(replies, step.replies) << step.typed;
        expectNothingLeaked(replies);
    }
    EXPECT_EQ(sentLines(), Strings{});  // no file was offered
    EXPECT_TRUE(client->transfers().sendingRows().rows().empty());
}

TEST_F(FileServerHostile, ABurstOfCommandsIsAnsweredInTurn) {
    std::string burst;
    for (int i = 0; i < 1000; ++i)
        burst += i % 2 ? "get ../nalvo.ini\r\n" : "ls\r\n";
    bob->feed(burst);
    // The burst is answered a batch at a time: the server is answered in between.
    feed("PING :still-there");
    EXPECT_EQ(sentLines(), Strings{"PONG :still-there"});
    fakes.time.advance(0);
    const Strings replies = received(*bob);
    // ls answers with three lines, each refused get with one.
    EXPECT_EQ(replies.size(), 500u * 3 + 500u);
    expectNothingLeaked(replies);
    EXPECT_EQ(sentLines(), Strings{});
    // The visitor is still answered afterwards.
    EXPECT_EQ(type(*bob, "cd music"), Strings{"/Music/"});
}

}  // namespace
}  // namespace nalvo::test
