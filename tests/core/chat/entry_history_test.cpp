#include <gtest/gtest.h>

#include "core/chat/entry_history.h"

namespace nalvo {
namespace {

TEST(EntryHistory, ArrowsWalkTheSentLines) {
    EntryHistory entry;
    EXPECT_EQ(entry.up(), std::nullopt);
    EXPECT_EQ(entry.down(), "");
    for (const char* line : {"A", "B", "C"})
        EXPECT_EQ(entry.enter(line), line);
    EXPECT_EQ(entry.up(), "C");
    EXPECT_EQ(entry.up(), "B");
    EXPECT_EQ(entry.down(), "B");
    EXPECT_EQ(entry.down(), "C");
    EXPECT_EQ(entry.down(), "");
    EXPECT_EQ(entry.up(), "C");
    EXPECT_EQ(entry.up(), "B");
    EXPECT_EQ(entry.up(), "A");
    EXPECT_EQ(entry.up(), std::nullopt);  // the oldest line was shown: the box stays
}

TEST(EntryHistory, KeepsNinetyNineLinesAndNoBlankOnes) {
    EntryHistory entry;
    EXPECT_EQ(entry.enter("   "), std::nullopt);
    EXPECT_EQ(entry.enter(""), std::nullopt);
    EXPECT_TRUE(entry.lines().empty());
    for (int i = 1; i <= 100; ++i)
        entry.enter("line " + std::to_string(i));
    EXPECT_EQ(entry.lines().size(), EntryHistory::kLimit);
    EXPECT_EQ(entry.lines().front(), "line 2");
    EXPECT_EQ(entry.up(), "line 100");

    // The line is sent with its code escapes expanded and kept as typed.
    EXPECT_EQ(entry.enter("\\\\bhi"), "\x02hi");
    EXPECT_EQ(entry.lines().back(), "\\\\bhi");
}

}  // namespace
}  // namespace nalvo
