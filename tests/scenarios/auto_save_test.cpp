#include <filesystem>

#include "core/app/auto_save.h"
#include "scenarios/client_scenario.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

bool holds(const fs::path& path, const std::string& text) {
    return readBytes(path).find(text) != std::string::npos;
}

using AutoSaveTest = ClientScenario;

// What changes while the client runs is on disk within seconds, with no clean exit (the
// client here is dropped without shutting down, as a crash would): the settings with the
// notify list, the server list and the file server's credits.
TEST_F(AutoSaveTest, ChangesReachTheirFilesWithinSecondsWithoutAnExit) {
    client->notifyList().append("watched");
    ServerTree& tree = client->serverTree();
    tree.rename(tree.addServer(tree.root()), "saved.example.net");
    client->fileServer().credits().set("carol", 5000);
    fakes.time.advance(AutoSave::kIntervalMs);
    EXPECT_TRUE(holds(folder() / "nalvo.ini", "watched"));
    EXPECT_TRUE(holds(folder() / "nlvsrvs.txt", "saved.example.net"));
    EXPECT_EQ(readBytes(folder() / "fileserver" / "creditinfo.dat"), "carol,5000\n");

    client->fileServer().credits().set("carol", 1000);  // a visitor spent credit
    fakes.time.advance(AutoSave::kIntervalMs);
    EXPECT_EQ(readBytes(folder() / "fileserver" / "creditinfo.dat"), "carol,1000\n");
}

// Changes within one interval are written together at its end, and nothing is written while
// nothing changes.
TEST_F(AutoSaveTest, ABurstOfChangesIsOneWriteAndNoChangeNone) {
    const fs::path ini = folder() / "nalvo.ini";
    client->settings().messages.quit = "first words";
    fakes.time.advance(AutoSave::kIntervalMs / 5);
    EXPECT_FALSE(holds(ini, "first words"));
    client->settings().messages.leave = "second words";
    client->notifyList().append("third");
    fakes.time.advance(AutoSave::kIntervalMs);
    EXPECT_TRUE(holds(ini, "first words"));
    EXPECT_TRUE(holds(ini, "second words"));
    EXPECT_TRUE(holds(ini, "third"));

    std::ofstream(ini, std::ios::trunc) << "untouched";
    fakes.time.advance(3 * AutoSave::kIntervalMs);
    EXPECT_EQ(readBytes(ini), "untouched");

    // The exit still writes what it always wrote.
    client->shutDown();
    EXPECT_TRUE(holds(ini, "first words"));
}

}  // namespace
}  // namespace nalvo::test
