#include "core/settings/atomic_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path target = folder / "nalvo.ini";
    writeBytes(target, "old contents that are longer");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    writeBytes(folder / "nalvo.ini.tmp", "stale leftover of a crash");

    const std::string bytes("new\0with \x01 and \xFF", 16);
    EXPECT_TRUE(succeeded(writeFileAtomically(target, bytes)));
    EXPECT_EQ(readBytes(target), bytes);
    EXPECT_FALSE(fs::exists(folder / "nalvo.ini.tmp"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, ALinkedFileIsReplacedAndStaysLinked) {
    TempFolder folder;
    fs::create_directory(folder / "dotfiles");
    writeBytes(folder / "dotfiles" / "nalvo.ini", "old");
    fs::create_symlink(folder / "dotfiles" / "nalvo.ini", folder / "nalvo.ini");
    EXPECT_TRUE(succeeded(writeFileAtomically(folder / "nalvo.ini", "new")));
    EXPECT_TRUE(fs::is_symlink(folder / "nalvo.ini"));
    EXPECT_EQ(readBytes(folder / "dotfiles" / "nalvo.ini"), "new");
}

TEST(AtomicFile, NeverWritesThroughALinkAtTheTemporaryName) {
    TempFolder folder;
    writeBytes(folder / "victim", "precious");
    fs::create_symlink(folder / "victim", folder / "nalvo.ini.tmp");
    EXPECT_TRUE(succeeded(writeFileAtomically(folder / "nalvo.ini", "data")));
    EXPECT_EQ(readBytes(folder / "victim"), "precious");
    EXPECT_EQ(readBytes(folder / "nalvo.ini"), "data");
}

// Every file below folder with its contents, folders as "/".
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "/" : readBytes(entry.path());
    return files;
}

TEST(AtomicFile, AFailedSaveLeavesEverythingAsItWasAndReportsIt) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& folder)> setUp;  // returns the target
    };
    const std::vector<Case> cases = {
        // The save stops before the rename: the temporary file cannot be written.
        {"temporary name taken by a folder",
         [](const fs::path& folder) {
             writeBytes(folder / "nalvo.ini", "previous");
             fs::create_directory(folder / "nalvo.ini.tmp");
             return folder / "nalvo.ini";
         }},
        // The rename itself fails.
        {"target is a folder with contents",
         [](const fs::path& folder) {
             fs::create_directory(folder / "nalvo.ini");
             writeBytes(folder / "nalvo.ini" / "inside", "previous");
             return folder / "nalvo.ini";
         }},
        {"folder missing", [](const fs::path& folder) { return folder / "absent" / "nalvo.ini"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path target = c.setUp(folder.path());
        const auto before = snapshot(folder.path());
        const Result saved = writeFileAtomically(target, "new contents");
        EXPECT_FALSE(saved.ok());
        EXPECT_NE(saved.message(), "");
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

}  // namespace
}  // namespace nalvo::test
