#include <gtest/gtest.h>

#include <fstream>

#include "core/dcc/file_filters.h"
#include "core/dcc/safe_file_name.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

TEST(SafeFileName, OfferedNamesBecomePlainNamesInTheFolder) {
    struct Row {
        std::string offered;
        std::string safe;
    };
    const Row rows[] = {
        {"notes.txt", "notes.txt"},
        {"../../x", "x"},
        {"/etc/passwd", "passwd"},
        {"a\\b", "b"},
        {"..", "file"},
        {"", "file"},
        {"...hidden", "hidden"},
        {".bashrc", "bashrc"},
        {"  my file.txt  ", "my file.txt"},
        {"say \"hi\".txt", "say hi.txt"},
        {std::string("bell\x07\x1b[2J.txt"), "bell[2J.txt"},
        {std::string("nul\0name", 8), "nulname"},
        {"dir/", "file"},
        {"C:\\Windows\\win.ini", "win.ini"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(safeBaseName(row.offered), row.safe) << row.offered;
}

TEST(SafeFileName, LongNamesAreCutKeepingTheExtensionAndWholeCharacters) {
    const std::string longName = std::string(300, 'a') + ".txt";
    const std::string cut = safeBaseName(longName);
    EXPECT_EQ(cut.size(), kMaxReceivedNameBytes);
    EXPECT_TRUE(cut.ends_with("a.txt"));
    // Two-byte characters: the cut never leaves half of one.
    std::string accents;
    for (int i = 0; i < 150; ++i)
        accents += "\xC3\xA9";
    const std::string cutAccents = safeBaseName(accents);
    EXPECT_LE(cutAccents.size(), kMaxReceivedNameBytes);
    EXPECT_EQ(cutAccents.size() % 2, 0u);
}

TEST(SafeFileName, AnExistingFileIsNeverChosen) {
    TempFolder folder;
    EXPECT_EQ(freeFilePath(folder.path(), "song.mp3"), folder.path() / "song.mp3");
    std::ofstream(folder.path() / "song.mp3") << "x";
    std::ofstream(folder.path() / "song (1).mp3") << "x";
    EXPECT_EQ(freeFilePath(folder.path(), "song.mp3"), folder.path() / "song (2).mp3");
    // A name already promised to another transfer is taken too.
    EXPECT_EQ(freeFilePath(folder.path(), "song.mp3", {folder.path() / "song (2).mp3"}),
              folder.path() / "song (3).mp3");
    std::ofstream(folder.path() / "README") << "x";
    EXPECT_EQ(freeFilePath(folder.path(), "README"), folder.path() / "README (1)");
}

TEST(FileFilters, TheFirstMatchingExtensionChoosesAnExistingFolder) {
    TempFolder root;
    const std::filesystem::path sounds = root.path() / "sound";
    std::filesystem::create_directories(sounds);
    const std::filesystem::path fallback = root.path() / "Received Files";
    const std::vector<std::string> filters = {"*.wav " + sounds.string(),
                                              "*.mid " + (root.path() / "missing").string(),
                                              "",
                                              "nonsense",
                                              "*.* " + sounds.string(),
                                              "*.WAV " + fallback.string()};
    EXPECT_EQ(folderByFilters(filters, "a.WAV", fallback), sounds);
    EXPECT_EQ(folderByFilters(filters, "b.mid", fallback), fallback);
    EXPECT_EQ(folderByFilters(filters, "c.txt", fallback), fallback);
    EXPECT_EQ(folderByFilters(filters, "noextension", fallback), fallback);
    EXPECT_EQ(folderByFilters(filters, "odd.*", fallback), sounds);
}

}  // namespace
}  // namespace nalvo::test
