#include "core/chat/chat_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_lines.h"
#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"

namespace nalvo {
namespace {

// The lines of a real chat view: cut into words with codes, wrapped, read back as text.
struct FindTest : ::testing::Test {
    FindTest() {
        view.setViewSize(200, 100);
        for (const char* line :
             {"<bob> Lunch at noon?", "<carl> \x02no\x02 lunch for me, LUNCH later",
              "<dave> a very long line that wraps around the narrow view and mentions lunch "
              "at its very end",
              "<erin> nothing here"})
            view.addline(TextStyle::Other, line);
    }
    test::FixedWidthMeasurer measurer;
    Tchattext view{measurer};
    ChatFind find;
};

TEST_F(FindTest, FindsEveryMatchWithoutRegardToCase) {
    EXPECT_EQ(lineText(view, 1), "<carl> no lunch for me, LUNCH later");
    find.search(ChatViewLines(view), "lunch");
    EXPECT_EQ(find.matches(),
              (std::vector<FindMatch>{{0, 6, 5}, {1, 10, 5}, {1, 24, 5}, {2, 71, 5}}));
    // The newest match is current; next goes back through older ones and round.
    EXPECT_EQ(find.currentNumber(), 4u);
    EXPECT_EQ(find.next()->line, 1u);
    EXPECT_EQ(find.currentNumber(), 3u);
    find.next();
    find.next();
    EXPECT_EQ(find.currentNumber(), 1u);
    EXPECT_EQ(find.next()->line, 2u);      // round to the newest
    EXPECT_EQ(find.previous()->line, 0u);  // and back to the oldest
    EXPECT_EQ(find.onLines(1, 1).size(), 2u);
    EXPECT_EQ(find.onLines(3, 3).size(), 0u);

    find.search(ChatViewLines(view), "pizza");
    EXPECT_TRUE(find.matches().empty());
    EXPECT_EQ(find.next(), nullptr);
    EXPECT_EQ(find.currentNumber(), 0u);
    find.search(ChatViewLines(view), "");
    EXPECT_TRUE(find.matches().empty());
}

// Scrolling to a match puts its line on the view.
TEST_F(FindTest, ScrollingToAMatchShowsItsLine) {
    for (int i = 0; i < 200; ++i)
        view.addline(TextStyle::Other, "<filler> line " + std::to_string(i));
    ASSERT_TRUE(view.scrollBarShown());
    scrollToLine(view, 1);
    const int first = firstWordOfLine(view, 1);
    EXPECT_GE(first, view.firstVisible());
    EXPECT_LE(first, view.lastVisible());
    EXPECT_FALSE(view.atBottom());
    EXPECT_EQ(lineCount(view), 204u);
    EXPECT_EQ(firstWordOfLine(view, 204), -1);
}

}  // namespace
}  // namespace nalvo
