#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/app/nalvo_client.h"
#include "core/dcc/dcc_transfers.h"
#include "core/net/irc_url.h"
#include "core/settings/atomic_file.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings_store.h"
#include "fakes/fake_platform.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One kind of file the client replaces while it runs: how to save each of two versions.
struct Saver {
    const char* name;
    std::function<void(const fs::path&, int version)> save;
};

std::vector<Saver> savers() {
    return {
        {"nalvo.ini",
         [](const fs::path& path, int version) {
             Settings settings;
             settings.messages.quit = std::string(300000, version == 0 ? 'a' : 'b');
             static_cast<void>(saveSettingsFile(path, settings));
         }},
        {"nlvsrvs.txt",
         [](const fs::path& path, int version) {
             ServerTree tree;
             for (int i = 0; i < 3000; ++i)
                 tree.rename(tree.addServer(tree.root()),
                             (version == 0 ? "first " : "second ") + std::to_string(i));
             static_cast<void>(tree.save(path));
         }},
        // Themes, scripts and the credit file are replaced the same way.
        {"a theme, script or credit file",
         [](const fs::path& path, int version) {
             static_cast<void>(
                 writeFileAtomically(path, std::string(2 << 20, version == 0 ? 'x' : 'y')));
         }},
    };
}

// A process killed at a random moment while it saves, again and again, leaves each file
// whole: the old version or the new one, never a mix or a cut-off copy.
TEST(DiskSafety, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    std::mt19937 random(12345);
    for (const Saver& saver : savers()) {
        SCOPED_TRACE(saver.name);
        TempFolder folder;
        const fs::path path = folder / "file";
        // Each version as it is saved over the other (a file saved over another keeps its
        // layout).
        saver.save(path, 0);
        saver.save(path, 1);
        const std::string second = readAll(path);
        saver.save(path, 0);
        const std::string first = readAll(path);
        ASSERT_NE(first, second);
        for (int round = 0; round < 25; ++round) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int version = 0;; version ^= 1)
                    saver.save(path, version);
            }
            ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            const std::string now = readAll(path);
            ASSERT_TRUE(now == first || now == second)
                << "round " << round << ": a file of " << now.size() << " bytes";
        }
    }
}

// The whole client on fakes with its program folder on a small disk of its own.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small disk here: " << disk.why();
        fs::create_directories(folder() / "logs");
        fs::create_directories(folder() / "Received Files");
        std::ofstream(folder() / "nlvsrvs.txt") << "SERVER LIST\n";
        std::ofstream(folder() / "nalvo.ini") << "[USER]\nnicks=alpha,\nlastnick=alpha\n";
    }
    void TearDown() override {
        if (client) client->shutDown();
        client.reset();
    }
    void start() {
        client = std::make_unique<NalvoClient>(fakes.platform, folder());
        client->startUp();
    }
    void logIn() {
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End");
    }
    void feed(const std::string& lines) { server->feed(lines + "\r\n"); }
    bool statusShowsStart(const std::string& start) const {
        for (const std::string& notice : client->statusLine().notices())
            if (notice.rfind(start, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : fakes.prompts.shown)
            if (shown.kind == "message") texts.push_back(shown.text);
        return texts;
    }
    const fs::path& folder() const { return disk.path(); }

    SmallDisk disk{1 << 20};
    FakePlatform fakes;
    std::unique_ptr<NalvoClient> client;
    FakeStreamSocket* server = nullptr;
};

TEST_F(FullDisk, SettingsThatCannotBeSavedAreReportedAndTheOldFileKept) {
    start();
    const std::string before = readAll(folder() / "nalvo.ini");
    client->settings().messages.quit = "Bye for now";
    disk.fill();
    client->shutDown();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Can't save the settings (Can't write ", 0), 0u) << messages()[0];
    EXPECT_NE(messages()[0].find("No space left on device"), std::string::npos) << messages()[0];
    EXPECT_EQ(readAll(folder() / "nalvo.ini"), before);
    EXPECT_FALSE(fs::exists(folder() / "nalvo.ini.tmp"));
}

TEST_F(FullDisk, ALogThatCannotBeWrittenStopsWithOneNoticeAndTheChatGoesOn) {
    start();
    client->settings().misc.autoLog = true;
    logIn();
    feed(":alpha!u@h JOIN :#full");
    Tpickeritem* channel = client->conversations().findchannel("#full");
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(channel->log.isLogging());
    disk.fill();
    for (int i = 0; i < 2000; ++i)
        feed(":bob!b@h PRIVMSG #full :line " + std::to_string(i) + " " + std::string(100, 'z'));
    EXPECT_FALSE(channel->log.isLogging());
    std::size_t notices = 0;
    for (const std::string& notice : client->statusLine().notices())
        if (notice.rfind("Can't write the log of #full (", 0) == 0) ++notices;
    EXPECT_EQ(notices, 1u);
    feed(":bob!b@h PRIVMSG #full :still here");
    EXPECT_TRUE(client->connection().isLoggedIn());
    const Tchattext& view = *channel->chatview;
    std::string last;
    for (std::size_t i = view.words().size(); i-- > 0;) {
        last = std::string(view.wordText(view.words()[i])) + last;
        if (view.words()[i].linestart) break;
    }
    EXPECT_NE(last.find("still here"), std::string::npos) << last;
}

// A received file that cannot be written is an error, never "Done.": whether the disk fills
// in the middle of a big file or a small file (below 1 KiB) waits in a buffer until its
// last byte.
TEST_F(FullDisk, AReceivedFileThatCannotBeWrittenIsAnErrorNotASuccess) {
    for (const std::size_t size : {std::size_t{300000}, std::size_t{500}}) {
        SCOPED_TRACE(size);
        fakes.prompts.shown.clear();
        if (!client) {
            start();
            logIn();
        }
        disk.fill();
        feed(
            ":bob!b@bob.example PRIVMSG alpha :\x01"
            "DCC SEND f" +
            std::to_string(size) + ".bin 2130706433 1060 " + std::to_string(size) + "\x01");
        FakeStreamSocket* bob = fakes.sockets.lastStream();
        bob->acceptConnection();
        bob->feed(std::string(size, 'q'));
        bob->closeFromPeer();
        fakes.time.advanceSeconds(10);
        const TransferRow& row = client->transfers().receivingRows().rows().back();
        EXPECT_EQ(row.status.rfind("Error: Can't Write File  ", 0), 0u) << row.status;
        EXPECT_FALSE(statusShowsStart("Successfully Received"));
        EXPECT_TRUE(client->connection().isLoggedIn());
        disk.clear();
    }
}

TEST_F(FullDisk, AReadOnlyProgramFolderStartsTheClientWithAClearMessage) {
    ASSERT_TRUE(disk.makeReadOnly());
    start();
    EXPECT_TRUE(statusShowsStart("The program folder " + folder().string() + " is read-only"));
    logIn();
    feed(":alpha!u@h JOIN :#ro");
    EXPECT_NE(client->conversations().findchannel("#ro"), nullptr);
    client->shutDown();
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back().rfind("Can't save the settings (", 0), 0u) << messages().back();
}

}  // namespace
}  // namespace nalvo::test
