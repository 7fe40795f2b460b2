/*
 * Tests how the program folder is chosen from several possible sources and how it is prepared on
 * first run. chooseProgramFolder takes a ProgramFolderSources and picks one folder by precedence.
 * prepareProgramFolder creates the subfolders and copies bundled defaults from a data folder. It
 * returns a Result whose message starts with a fixed phrase when something fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/program_folder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

// Each test gets its own temporary folder; m_root is declared after m_temp, so it is initialised
// from a folder that already exists.
class ProgramFolderTest : public ::testing::Test {
  protected:
    test::TempFolder m_temp;
    fs::path m_root = m_temp.path();
};

// Sources are added from weakest to strongest, so each expectation shows the new source beating
// every earlier one: home's .config, then XDG, then a portable executable folder, then the
// environment variable, then the argument.
TEST_F(ProgramFolderTest, ChoosesInOrderOfPrecedence) {
    const fs::path exe = m_root / "bin";
    fs::create_directories(exe);
    ProgramFolderSources sources;
    sources.executableFolder = exe;
    sources.userHome = m_root / "home";
    EXPECT_EQ(chooseProgramFolder(sources), m_root / "home/.config/nalvoirc");

    sources.xdgConfigHome = m_root / "xdg";
    EXPECT_EQ(chooseProgramFolder(sources), m_root / "xdg/nalvoirc");

    // Only the presence of nalvo.ini makes the executable folder count; without it the same folder
    // was passed over above.
    std::ofstream(exe / "nalvo.ini") << "[USER]\n";  // a portable install
    EXPECT_EQ(chooseProgramFolder(sources), exe);

    sources.homeVariable = m_root / "env";
    EXPECT_EQ(chooseProgramFolder(sources), m_root / "env");

    sources.homeArgument = m_root / "arg";
    EXPECT_EQ(chooseProgramFolder(sources), m_root / "arg");
}

// The home folder already holds its own nlvsrvs.txt. The bundled copy must leave it as it is,
// while Default.nth, absent from home, is copied into the themes subfolder.
TEST_F(ProgramFolderTest, FirstRunCreatesSubfoldersAndCopiesDefaultsWithoutOverwriting) {
    const fs::path data = m_root / "data";
    fs::create_directories(data / "themes");
    std::ofstream(data / "nlvsrvs.txt") << "bundled";
    std::ofstream(data / "themes" / "Default.nth") << "[theme]";
    const fs::path home = m_root / "home";
    fs::create_directories(home);
    std::ofstream(home / "nlvsrvs.txt") << "mine";

    EXPECT_TRUE(prepareProgramFolder(home, data).ok());
    for (const char* sub : kProgramSubfolders)
        EXPECT_TRUE(fs::is_directory(home / sub)) << sub;
    EXPECT_TRUE(fs::exists(home / "themes" / "Default.nth"));
    std::ifstream kept(home / "nlvsrvs.txt");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "mine");
}

// A regular file stands where a parent folder should be, so the folder can't be created; only the
// message's opening words are checked.
TEST_F(ProgramFolderTest, UnwritableLocationIsReported) {
    std::ofstream(m_root / "file") << "x";
    const Result prepared = prepareProgramFolder(m_root / "file" / "home", m_root / "none");
    EXPECT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.message().starts_with("Can't create the program folder"))
        << prepared.message();
}

TEST_F(ProgramFolderTest, ADefaultFileThatCannotBeReadIsReportedNotThrown) {
    const fs::path data = m_root / "data";
    fs::create_directories(data / "themes");
    // The symlink points at its own name, so reading it fails. The failure must come back in the
    // Result rather than as an escaping exception.
    fs::create_symlink("loop", data / "themes" / "loop");  // names itself: never resolves
    const Result prepared = prepareProgramFolder(m_root / "home", data);
    EXPECT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.message().starts_with("Can't copy the default files into "))
        << prepared.message();
}

}  // namespace
}  // namespace nalvo
