#include "core/common/name_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nalvo {
namespace {

TEST(NameMatch, GradesHowTheTypedTextSitsInTheName) {
    struct Case {
        const char* name;
        const char* typed;
        NameMatch expected;
    };
    const Case cases[] = {
        {"#home", "#HOME", NameMatch::Whole},
        {"#home", "#ho", NameMatch::Start},
        {"#home", "home", NameMatch::WordStart},  // after the '#'
        {"Time stamps", "stamp", NameMatch::WordStart},
        {"Time stamps", "  stamp ", NameMatch::WordStart},  // blanks around are no letters
        {"#nalvo-dev", "dev", NameMatch::WordStart},
        {"#home", "ome", NameMatch::Inside},
        {"Quick Switcher", "qs", NameMatch::Scattered},
        {"Time Stamps", "tist", NameMatch::Scattered},  // "ti" and "st"
        {"#home", "#hme", NameMatch::None},             // "me" starts no word
        {"This Computer - Local Server", "home", NameMatch::None},
        {"#home", "emoh", NameMatch::None},
        {"#home", "homes", NameMatch::None},
        // a later word start counts even when an earlier spot is inside a word
        {"prefer preferences", "pref", NameMatch::Start},
        {"apref pref", "pref", NameMatch::WordStart},
        {"anything", "", NameMatch::Start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchName(c.name, c.typed), c.expected) << c.name << " / " << c.typed;
}

TEST(NameMatch, RanksBestFirstAndKeepsTheOrderOfEqualMatches) {
    const std::vector<std::string> names = {"#nalvo-dev", "#home", "Server Msgs.",  "#homework",
                                            "bob",        "home",  "Show Nick List"};
    EXPECT_EQ(rankNames(names, "home"), (std::vector<std::size_t>{5, 1, 3}));
    // the start of the name, then of a word, then inside a word
    EXPECT_EQ(rankNames(names, "ho"), (std::vector<std::size_t>{5, 1, 3, 6}));
    EXPECT_EQ(rankNames(names, "snl"), (std::vector<std::size_t>{6}));
    EXPECT_EQ(rankNames(names, ""), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(rankNames(names, "zzz").empty());
}

}  // namespace
}  // namespace nalvo
