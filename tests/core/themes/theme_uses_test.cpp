/*
 * Tests how a theme-use list picks, moves, shows and deletes theme uses. Each entry is a theme
 * name followed by uses such as CH (channel), PC (private) and DC (DCC), with "!unused!" marking
 * that target's default. ThemeUses works directly on the caller's vector, so the tests check that
 * vector after each edit.
 */
#include "core/themes/theme_uses.h"

#include <gtest/gtest.h>

namespace nalvo {
namespace {

using enum ThemeTarget;

// A theme holds a name when that target's use contains it, ignoring case. Failing that, the last
// default for the target wins, else entry 0, and an empty list gives "".
TEST(ThemeUses, LookupTakesTheFirstHolderElseTheLastDefault) {
    struct Case {
        std::vector<std::string> entries;
        ThemeTarget target;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {{"alpha,CH!unused!", "beta,CH#help"}, Channel, "#help", "beta"},
        {{"alpha,CH!unused!", "beta,CH#help"}, Channel, "#other", "alpha"},
        {{"alpha,CH!unused!", "beta,CH#help"}, Channel, "#HELP", "beta"},
        // A plain substring test: the first entry containing the key wins.
        {{"beta,CH#helpers", "gamma,CH#help"}, Channel, "#help", "beta"},
        {{"a,CH!unused!", "b,PC!unused!", "c,CH!unused!"}, Channel, "#x", "c"},
        {{"a,CH!unused!", "b,PC!unused!"}, Private, "Zed", "b"},
        {{"a,CH!unused!", "b,PCzed"}, Dcc, "zed", "a"},  // no DCC default: entry 0
        {{"a,CHzed", "b,DCzed"}, Dcc, "ZED", "b"},
        {{}, Channel, "#x", ""},
    };
    for (const Case& c : cases) {
        // ThemeUses edits the vector it is given, and c is const, so it gets a copy.
        std::vector<std::string> entries = c.entries;
        EXPECT_EQ(ThemeUses(entries).themeFor(c.target, c.name), c.expected)
            << c.entries.size() << " entries, " << c.name;
    }
}

TEST(ThemeUses, AddingAUseTakesItFromItsOldTheme) {
    std::vector<std::string> entries = {"alpha,CH!unused!", "beta,CH#help"};
    ThemeUses uses(entries);
    // Theme names match without regard to case. Taking the channel default moves CH!unused! from
    // alpha to beta, which leaves alpha with a bare name.
    uses.addUse("Beta", ThemeUseKind::ChannelDefault, "");
    EXPECT_EQ(entries, (std::vector<std::string>{"alpha", "beta,CH#help,CH!unused!"}));

    // The nick is trimmed to "Zed". A theme not yet listed becomes a new entry, written as
    // "gamma".
    uses.addUse("Gamma", ThemeUseKind::Private, "  Zed ");
    // "#HELP" leaves beta for gamma, although beta's entry held "#help" in other case.
    uses.addUse("gamma", ThemeUseKind::Channel, "#HELP");
    uses.addUse("gamma", ThemeUseKind::Dcc, "   ");  // blank: nothing
    EXPECT_EQ(entries,
              (std::vector<std::string>{"alpha", "beta,CH!unused!", "gamma,PCZed,CH#HELP"}));
    EXPECT_EQ(uses.themeFor(Channel, "#other"), "beta");
    EXPECT_EQ(uses.themeFor(Private, "zed"), "gamma");
}

TEST(ThemeUses, DisplayLinesAndDeletingThem) {
    std::vector<std::string> entries = {"sky,CH!unused!,PCzed,DC!unused!,CH#help,DCbob",
                                        "other,PC!unused!"};
    ThemeUses uses(entries);
    // Default uses show as "X Default". Private and DCC uses show with a colon ("Private: zed"),
    // and channel uses without one ("Channel #help").
    EXPECT_EQ(uses.displayLines("Sky"),
              (std::vector<std::string>{"Channel Default", "Private: zed", "DCC Default",
                                        "Channel #help", "DCC: bob"}));
    // Default lines cannot be deleted. A use line matches without regard to case, and an empty
    // line matches nothing.
    EXPECT_FALSE(uses.deleteUse("Channel Default"));
    EXPECT_FALSE(uses.deleteUse("Private Default"));
    EXPECT_TRUE(uses.deleteUse("Channel #HELP"));
    EXPECT_TRUE(uses.deleteUse("DCC: bob"));
    EXPECT_FALSE(uses.deleteUse(""));
    EXPECT_EQ(entries[0], "sky,CH!unused!,PCzed,DC!unused!");
    EXPECT_EQ(uses.displayLines("nothing"), std::vector<std::string>{});
}

}  // namespace
}  // namespace nalvo
