#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/menus/menu_compiler.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

// Caption, depth, parent index and command of every entry that shows.
std::vector<std::string> shape(const CompiledMenu& menu) {
    std::vector<std::string> out;
    for (const Tmenuspec& entry : menu.entries)
        out.push_back(entry.caption + "@" + std::to_string(entry.depth) + "<" +
                      std::to_string(entry.parent) + ":" + entry.command);
    return out;
}

TEST(MenuCompiler, BuildsTheMenuLevelByLevel) {
    const CompiledMenu menu =
        compileMenu({"My Menu", ".Greet:/msg <channel> hello", ".Tools", "..Who:/whois <nick>"});
    ASSERT_TRUE(menu.built);
    EXPECT_EQ(menu.caption, "My Menu");
    EXPECT_EQ(shape(menu),
              (Strings{"Greet@1<-1:/msg <channel> hello", "Tools@1<-1:", "Who@2<1:/whois <nick>"}));
    EXPECT_TRUE(menu.hasChildren(1));
    EXPECT_FALSE(menu.hasChildren(0));
    EXPECT_TRUE(menu.errors.empty());
}

TEST(MenuCompiler, GoodLinesTakeTheirCaptionsAndCommands) {
    struct Case {
        const char* what;
        Strings lines;
        Strings shape;
    };
    const std::vector<Case> cases = {
        {"blanks around lines and empty lines are dropped",
         {"", "  Mine  ", "", "   .One:/join #a  "},
         {"One@1<-1:/join #a"}},
        {"the first colon splits caption and command",
         {"M", ".Time:/msg <nick> it is 12:30"},
         {"Time@1<-1:/msg <nick> it is 12:30"}},
        {"a dash is a separator",
         {"M", ".A:/a", ".-", ".B:/b"},
         {"A@1<-1:/a", "-@1<-1:", "B@1<-1:/b"}},
        {"code escapes are expanded",
         {"M", ".\\\\bBold\\\\b:/me"},
         {"\x02"
          "Bold\x02@1<-1:/me"}},
        {"a deeper entry hangs under the nearest one a level up",
         {"M", ".A", "..B", ".C", "...D:/d"},
         {"A@1<-1:", "B@2<0:", "C@1<-1:", "D@3<1:/d"}},
        {"fourteen dots are the deepest",
         {"M", ".1", "..2", "...3", "....4", ".....5", "......6", ".......7", "........8",
          ".........9", "..........10", "...........11", "............12", ".............13",
          "..............14:/deep"},
         {"1@1<-1:", "2@2<0:", "3@3<1:", "4@4<2:", "5@5<3:", "6@6<4:", "7@7<5:", "8@8<6:", "9@9<7:",
          "10@10<8:", "11@11<9:", "12@12<10:", "13@13<11:", "14@14<12:/deep"}},
    };
    for (const Case& c : cases) {
        const CompiledMenu menu = compileMenu(c.lines);
        EXPECT_EQ(shape(menu), c.shape) << c.what;
        EXPECT_TRUE(menu.errors.empty()) << c.what << ": " << menu.errors.front();
    }
}

// Each line the compiler cannot place is left out with a message naming its line.
TEST(MenuCompiler, EachErrorIsReportedAndItsLineLeftOut) {
    struct Case {
        Strings lines;
        std::string error;
        std::size_t shown;
    };
    const std::vector<Case> cases = {
        {{"Menu", "..Orphan:/x", ".Fine:/y"},
         "Line 2: \"Orphan\" has no entry one level above it; it is not shown.",
         1},
        {{"Menu", "NoDots:/x"}, "Line 2: \"NoDots\" has no dot before it; it is not shown.", 0},
        {{"Menu", ".A", "...............Deep:/x"},
         "Line 3: more than 14 dots; the entry is not shown.",
         1},
        {{"Menu", ".:/x", "..."}, "Line 2: the entry has no caption; it is not shown.", 0},
        {{"Menu", ".-", "..Under:/x"},
         "Line 3: \"Under\" hangs under a separator; it is not shown.",
         1},
        {{"Menu", ".Parent:/lost", "..Child:/x"},
         "Line 2: \"Parent\" has entries under it, so its command never runs.",
         2},
        {{"", ".Dotted", ".A:/a"},
         "Line 2: the first line is the menu's caption and must not begin with \".\" or "
         "\"-\"; no menu is built.",
         0},
    };
    for (const Case& c : cases) {
        const CompiledMenu menu = compileMenu(c.lines);
        ASSERT_FALSE(menu.errors.empty()) << c.error;
        EXPECT_EQ(menu.errors.front(), c.error);
        EXPECT_EQ(menu.entries.size(), c.shown) << c.error;
    }
}

TEST(MenuCompiler, NoMenuWithoutACaptionLine) {
    for (const Strings& lines : {Strings{}, Strings{"", "   "}, Strings{"-Mine", ".A:/a"}}) {
        const CompiledMenu menu = compileMenu(lines);
        EXPECT_FALSE(menu.built);
        EXPECT_TRUE(menu.entries.empty());
    }
}

TEST(MenuCompiler, EditorTextSplitsAtEveryLineEnd) {
    EXPECT_EQ(splitEditorLines("a\r\nb\rc\n\nd"), (Strings{"a", "b", "c", "", "d"}));
    EXPECT_EQ(splitEditorLines("a\n"), Strings{"a"});
    EXPECT_TRUE(splitEditorLines("").empty());
}

}  // namespace
}  // namespace nalvo
