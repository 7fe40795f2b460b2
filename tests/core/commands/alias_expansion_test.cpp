#include "core/commands/alias_expansion.h"

#include <gtest/gtest.h>

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;
using Arguments = std::array<std::string, 5>;

TEST(AliasExpansionTest, CallsSplitIntoFiveArguments) {
    const struct {
        const char* line;
        const char* name;
        Arguments arguments;
    } cases[] = {
        {"/greet", "/greet", {}},
        {"/greet bob", "/greet", {"bob"}},
        {"/greet a  b", "/greet", {"a", "", "b"}},
        {"/greet 1 2 3 4 5 6 7", "/greet", {"1", "2", "3", "4", "5"}},
        {"/greet bob ", "/greet", {"bob", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const AliasCall call = parseAliasCall(c.line);
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.arguments, c.arguments);
    }
}

TEST(AliasExpansionTest, PlaceholdersAreReplacedOnceWithoutRescanning) {
    const Arguments arguments = {"bob", "$1", "x", "", "five"};
    EXPECT_EQ(substituteArguments("$1 $2 $1 $5$4$3 $6 $", arguments), "bob $1 bob fivex $6 $");
    EXPECT_EQ(substituteArguments("$$1", arguments), "$bob");
}

TEST(AliasExpansionTest, BodiesAreCutAtTwoBlanksAndASlash) {
    const struct {
        const char* body;
        Strings pieces;
    } cases[] = {
        {"/msg a b  /me c", {"/msg a b", "/me c"}},
        {"/msg a b /me c", {"/msg a b /me c"}},
        {"/a  /b  /c   ", {"/a", "/b", "/c   "}},
        {"/a    /b", {"/a  ", "/b"}},
        {"/a  /  ", {"/a", "/  "}},
        {"   ", {}},
        {"/x \\\\bbold",
         {"/x \x02"
          "bold"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(splitAliasBody(c.body), c.pieces);
    }
}

TEST(AliasExpansionTest, PromptsAreAskedLeftToRightAndAnswersAreNotSearched) {
    Strings asked;
    const auto ask = [&](const std::string& prompt) {
        asked.push_back(prompt);
        return std::string("[boxagain]");
    };
    EXPECT_EQ(fillPrompts("/msg [boxWho] [boxWhat] [boxopen", ask),
              "/msg [boxagain] [boxagain] open");
    EXPECT_EQ(asked, (Strings{"Who", "What"}));
}

}  // namespace
}  // namespace nalvo::test
