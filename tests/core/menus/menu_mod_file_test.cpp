/*
 * Tests the Menu Mod text format and the object that keeps the menu in use. The format is a [MOD]
 * section with a maxmod count and numbered lines, and the tests check parsing, writing it back and
 * keeping file names inside the mods folder. MenuModifications shares a StatusLine for notices and
 * a name string that it rewrites after a successful save. Saving, loading and compiling go through
 * that object, and a second instance built on the same name reads back what the first wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/chat/status_line.h"
#include "core/menus/menu_mod_file.h"
#include "core/menus/menu_modifications.h"
#include "support/temp_folder.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

// Traced results: section and key names match in any case, CRLF endings work, and numbered lines
// may come in any order. maxmod=N gives N+1 lines (0..N), and numbers that never appear stay
// empty. Empty text, or text with no [MOD] section, yields one empty line. A count that is not a
// number, is negative or overflows gives damage and no lines. A maxmod line without "=" is
// skipped, so the count stays 0.
TEST(MenuModFile, ReadsMaxmodAndTheNumberedLines) {
    struct Case {
        const char* text;
        Strings lines;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"[MOD]\nmaxmod=2\n0=Mine\n1=.A:/a\n2=.B:/b\n", {"Mine", ".A:/a", ".B:/b"}, false},
        {"[mod]\r\nMAXMOD=1\r\n1=.Late\r\n0=First\r\n", {"First", ".Late"}, false},
        {"[MOD]\nmaxmod=2\n0=Mine\n", {"Mine", "", ""}, false},
        {"", {""}, false},
        {"[OTHER]\nmaxmod=3\n", {""}, false},
        {"[MOD]\nmaxmod=lots\n0=x\n", {}, true},
        {"[MOD]\nmaxmod=-4\n0=x\n", {}, true},
        {"[MOD]\nmaxmod=99999999999999999999\n", {}, true},
        {"[MOD]\nmaxmod\n0=no equals above\n", {"no equals above"}, false},
    };
    for (const Case& c : cases) {
        const MenuModText text = parseMenuMod(c.text);
        EXPECT_EQ(text.lines, c.lines) << c.text;
        EXPECT_EQ(!text.damage.empty(), c.damaged) << c.text;
    }
    // A count that parses but is too large is cut to kMaxMenuModLines lines and is still reported
    // as damage.
    const MenuModText huge = parseMenuMod("[MOD]\nmaxmod=2000000000\n0=x\n");
    EXPECT_EQ(huge.lines.size(), static_cast<std::size_t>(kMaxMenuModLines));
    EXPECT_FALSE(huge.damage.empty());
}

// maxmod is written as the line count minus one, and an "=" inside a value survives the round
// trip. An empty list writes text that reads back as the single empty line that empty input gives.
TEST(MenuModFile, WrittenLinesReadBackTheSame) {
    const Strings lines = {"Mine", ".Greet:/msg <channel> hi=there", "", ".[x]"};
    EXPECT_EQ(serializeMenuMod(lines),
              "[MOD]\nmaxmod=3\n0=Mine\n1=.Greet:/msg <channel> hi=there\n2=\n3=.[x]\n");
    EXPECT_EQ(parseMenuMod(serializeMenuMod(lines)).lines, lines);
    EXPECT_EQ(parseMenuMod(serializeMenuMod({})).lines, Strings{""});
}

// Only the last path component is kept, so "../../etc/passwd" and "/tmp/x" end up directly in the
// folder. A name with no usable component gives an empty path.
TEST(MenuModFile, NamesStayInsideTheFolder) {
    const std::filesystem::path folder = "/home/u/Menu Mods";
    EXPECT_EQ(menuModPath(folder, "mine.mnu"), folder / "mine.mnu");
    EXPECT_EQ(menuModPath(folder, "../../etc/passwd"), folder / "passwd");
    EXPECT_EQ(menuModPath(folder, "/tmp/x"), folder / "x");
    EXPECT_TRUE(menuModPath(folder, "..").empty());
    EXPECT_TRUE(menuModPath(folder, "").empty());
}

// Members are built in declaration order, so home exists before folder() is called in mods'
// initializer. The folder itself is only created in the constructor body, after mods is built.
class MenuModificationsTest : public ::testing::Test {
  protected:
    MenuModificationsTest() { std::filesystem::create_directories(folder()); }
    std::filesystem::path folder() const { return home.path() / "Menu Mods"; }

    test::TempFolder home;
    StatusLine status;
    std::string modName = "1";
    MenuModifications mods{status, folder(), modName};
};

// A successful save updates both the caller's modName and fileName(), compiles the menu, and
// leaves no ".tmp" file behind. For ".Who:/whois <nick>", the label after the dot finds the
// command after the colon.
TEST_F(MenuModificationsTest, SaveWritesAtomicallyAndLoadCompiles) {
    mods.setLines({"Mine", ".Who:/whois <nick>"});
    ASSERT_TRUE(mods.SaveMenuMod("tools.mnu").ok());
    EXPECT_EQ(modName, "tools.mnu");
    EXPECT_EQ(mods.fileName(), "tools.mnu");
    EXPECT_TRUE(mods.menu().built);
    EXPECT_FALSE(std::filesystem::exists(folder() / "tools.mnu.tmp"));

    MenuModifications again{status, folder(), modName};
    again.loadInUse();
    EXPECT_EQ(again.lines(), (Strings{"Mine", ".Who:/whois <nick>"}));
    EXPECT_EQ(again.FindMenuEntry("Who"), "/whois <nick>");
    EXPECT_FALSE(again.FindMenuEntry("Nobody"));
}

TEST_F(MenuModificationsTest, CompilingTwiceLeavesOneMenu) {
    mods.setLines({"Mine", ".A:/a"});
    mods.CompileMenu();
    mods.CompileMenu();
    EXPECT_EQ(mods.menu().entries.size(), 1u);
}

// A missing file stays silent, while a damaged one names the file and quotes the bad count in the
// status line.
TEST_F(MenuModificationsTest, AMissingFileIsEmptyAndADamagedOneSaysSo) {
    mods.LoadMenuMod("nothing-here");
    EXPECT_FALSE(mods.menu().built);
    EXPECT_TRUE(status.notices().empty());

    std::ofstream(folder() / "broken") << "[MOD]\nmaxmod=many\n0=Mine\n";
    mods.LoadMenuMod("broken");
    EXPECT_FALSE(mods.menu().built);
    EXPECT_EQ(status.current(),
              "The Menu Mod broken is damaged (its line count \"many\" is no number).");
}

// A directory standing where the file should go makes the save fail, and the name the caller holds
// keeps its old value.
TEST_F(MenuModificationsTest, AFailedSaveChangesNothing) {
    mods.setLines({"Mine"});
    std::filesystem::create_directories(folder() / "taken");  // a folder where the file goes
    EXPECT_FALSE(mods.SaveMenuMod("taken").ok());
    EXPECT_EQ(modName, "1");
    EXPECT_FALSE(mods.SaveMenuMod("..").ok());
}

}  // namespace
}  // namespace nalvo
