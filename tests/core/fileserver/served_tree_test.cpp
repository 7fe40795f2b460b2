#include "core/fileserver/served_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// A program folder whose served root holds a file, a sub-folder with a file, and links that
// point out of the root next to ones that stay inside.
class ServedTreeTest : public ::testing::Test {
  protected:
    ServedTreeTest() {
        namespace fs = std::filesystem;
        fs::create_directories(root / "Music" / "Live");
        writeBytes(m_home / "nalvo.ini", "[USER]\n");
        writeBytes(root / "Readme.TXT", "12345");
        writeBytes(root / "Music" / "song.mp3", "abc");
        fs::create_directory_symlink(m_home.path(), root / "home");
        fs::create_symlink(m_home / "nalvo.ini", root / "settings.ini");
        fs::create_directory_symlink(root / "Music", root / "tunes");
        fs::create_symlink(root / "Readme.TXT", root / "again.txt");
        writeBytes(root / "bad\rname", "x");
    }

    std::vector<std::string> names(const ServedFolder& at) const {
        std::vector<std::string> out;
        const std::optional<std::vector<ServedEntry>> entries = served.list(at);
        if (!entries) return {"(cannot be listed)"};
        for (const ServedEntry& entry : *entries)
            out.push_back(entry.folder ? "[" + entry.name + "]" : entry.name);
        return out;
    }

    TempFolder m_home;
    std::filesystem::path root = m_home / "Received Files";
    ServedTree served{root};
};

TEST_F(ServedTreeTest, ListsOnlyWhatLiesInsideTheRoot) {
    EXPECT_EQ(names({}),
              (std::vector<std::string>{"again.txt", "[Music]", "Readme.TXT", "[tunes]"}));
    EXPECT_EQ(names({"Music"}), (std::vector<std::string>{"[Live]", "song.mp3"}));
    EXPECT_EQ(names({"home"}), std::vector<std::string>{"(cannot be listed)"});
    EXPECT_EQ(ServedTree::shown({}), "/");
    EXPECT_EQ(ServedTree::shown({"Music", "Live"}), "/Music/Live/");
}

TEST_F(ServedTreeTest, HostileNamesNeverReachTheDisk) {
    struct Case {
        std::string name;
        bool folder;
    };
    const std::vector<Case> hostile = {
        {"..", true},
        {".", true},
        {"/", true},
        {"../..", true},
        {"../../etc", true},
        {"/etc", true},
        {"\\", true},
        {"..\\..", true},
        {"c:", true},
        {"c:\\windows", true},
        {"home", true},
        {"home/nalvo.ini", false},
        {"../nalvo.ini", false},
        {"/etc/passwd", false},
        {"settings.ini", false},
        {"bad\rname", false},
        {"bad\r\nname", false},
        {"music/song.mp3", false},
        {std::string(10000, 'a'), false},
        {"", false},
        {"readme.txt\n", false},
        {std::string("readme.txt\0x", 12), false},
    };
    for (const Case& c : hostile) {
        EXPECT_EQ(served.find({}, c.name, c.folder), std::nullopt) << c.name;
        EXPECT_EQ(served.find({"Music"}, c.name, c.folder), std::nullopt) << c.name;
    }
    // A path handed in as the folder itself is refused the same way.
    EXPECT_EQ(served.locate({".."}), std::nullopt);
    EXPECT_EQ(served.locate({"home"}), std::nullopt);
    EXPECT_EQ(served.locate({"/etc"}), std::nullopt);
}

TEST_F(ServedTreeTest, NamesAreFoundWithoutRegardToCaseAndLinksInsideWork) {
    EXPECT_EQ(served.find({}, "readme.txt", false), "Readme.TXT");
    EXPECT_EQ(served.find({}, "music", true), "Music");
    EXPECT_EQ(served.find({}, "music", false), std::nullopt);  // a folder is no file to get
    EXPECT_EQ(served.find({}, "readme.txt", true), std::nullopt);
    EXPECT_EQ(served.find({}, "tunes", true), "tunes");
    EXPECT_EQ(served.find({"tunes"}, "SONG.mp3", false), "song.mp3");
    EXPECT_EQ(served.find({}, "again.txt", false), "again.txt");
    EXPECT_TRUE(served.locate({"Music", "Live"}));
}

TEST_F(ServedTreeTest, AFolderSwappedForALinkOutIsLeft) {
    std::filesystem::remove_all(root / "Music");
    std::filesystem::create_directory_symlink("/", root / "Music");
    EXPECT_EQ(served.locate({"Music"}), std::nullopt);
    EXPECT_EQ(names({"Music"}), std::vector<std::string>{"(cannot be listed)"});
    EXPECT_EQ(served.find({"Music"}, "etc", true), std::nullopt);
}

TEST(ServedTreeRoot, AMissingRootListsNothing) {
    const ServedTree served("/nonexistent-nalvo-root");
    EXPECT_FALSE(served.list({}).has_value());
    EXPECT_EQ(served.find({}, "x", false), std::nullopt);
}

}  // namespace
}  // namespace nalvo::test
