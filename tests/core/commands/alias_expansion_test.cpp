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
    EXPECT_EQ(substituteArguments("$1 $2 $1 $5$4$3 $6 $", arguments, 1000),
              "bob $1 bob fivex $6 $");
    EXPECT_EQ(substituteArguments("$$1", arguments, 1000), "$bob");
}

TEST(AliasExpansionTest, SubstitutionStopsPastItsSizeBound) {
    const Arguments arguments = {"abcd"};
    const struct {
        const char* body;
        std::size_t maxBytes;
        std::optional<std::string> result;
    } cases[] = {
        {"/x $1$1", 11, "/x abcdabcd"},
        {"/x $1$1", 10, std::nullopt},   // the argument would pass the bound
        {"/x $1$1.", 11, std::nullopt},  // so would the body's own text
        {"/x $2$2$2", 3, "/x "},         // empty arguments add nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(substituteArguments(c.body, arguments, c.maxBytes), c.result);
    }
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
    const auto ask = [&](const std::string& prompt) -> std::optional<std::string> {
        asked.push_back(prompt);
        return std::string("[boxagain]");
    };
    EXPECT_EQ(fillPrompts("/msg [boxWho] [boxWhat] [boxopen", ask),
              "/msg [boxagain] [boxagain] open");
    EXPECT_EQ(asked, (Strings{"Who", "What"}));
}

TEST(AliasExpansionTest, ACancelledPromptEndsTheAskingWithNothing) {
    Strings asked;
    const auto cancel = [&](const std::string& prompt) -> std::optional<std::string> {
        asked.push_back(prompt);
        return std::nullopt;
    };
    EXPECT_EQ(fillPrompts("/msg [boxWho] [boxWhat]", cancel), std::nullopt);
    EXPECT_EQ(asked, Strings{"Who"});
    EXPECT_EQ(fillPrompts("/msg bob [box unclosed", cancel), "/msg bob  unclosed");
}

}  // namespace
}  // namespace nalvo::test
