#include "core/chat/nick_completion.h"

#include <gtest/gtest.h>

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

const Strings kNicks = {"bob", "Alice", "alfred", "carol", "ALBERT"};

TEST(NickCompletionTest, CompletesTheWordBeforeTheCursor) {
    const struct {
        const char* before;
        const char* after;
        const char* completed;  // nullptr: nothing matches, the box stays
    } kCases[] = {
        {"ali", "", "Alice: "},      {"ALI", "", "Alice: "},
        {"hi car", "", "hi carol "}, {"tell bo", " later", "tell bob "},
        {"zed", "", nullptr},        {"", "", nullptr},
        {"hi ", "", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.before);
        NickCompletion completion;
        const auto result = completion.complete(c.before, c.after, kNicks);
        if (c.completed == nullptr) {
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->beforeCursor, c.completed);
    }
}

TEST(NickCompletionTest, RepeatedTabCyclesThroughTheMatchesInOrder) {
    NickCompletion completion;
    std::string box = "al";
    Strings seen;
    for (int tab = 0; tab < 4; ++tab) {
        const auto result = completion.complete(box, "", kNicks);
        ASSERT_TRUE(result.has_value());
        box = result->beforeCursor;
        seen.push_back(box);
    }
    EXPECT_EQ(seen, (Strings{"ALBERT: ", "alfred: ", "Alice: ", "ALBERT: "}));

    // Typing in between starts afresh from the new word.
    const auto fresh = completion.complete(box + "and b", "", kNicks);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->beforeCursor, "ALBERT: and bob ");
}

}  // namespace
}  // namespace nalvo::test
