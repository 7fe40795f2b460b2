#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_preview.h"
#include "core/chat/chat_test_support.h"
#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"

namespace nalvo::test {
namespace {

// Six characters per word pixel, 16-pixel lines in the default look.
class ChatTextTest : public ::testing::Test {
  protected:
    FixedWidthMeasurer measurer{6};
    Tchattext view{measurer};

    void addLines(int from, int to) {
        for (int i = from; i < to; ++i)
            view.addline(TextStyle::Server, "line" + std::to_string(i));
    }
    std::string firstVisibleText() const {
        return std::string(view.wordText(view.words()[view.firstVisible()]));
    }
};

TEST_F(ChatTextTest, LaysOutBetweenMarginsWithHangingIndent) {
    view.setViewSize(200, 400);
    EXPECT_EQ(view.margins().left, 1);
    EXPECT_EQ(view.margins().right, 199);
    view.addline(TextStyle::Other, "<Quill> aaaaa bbbbb ccccc ddddd eeeee fffff");
    view.addline(TextStyle::Server, "next");
    std::vector<int> xs, ys, lines;
    for (const tword& w : view.words()) {
        xs.push_back(w.x);
        ys.push_back(w.y);
        lines.push_back(w.line);
    }
    EXPECT_EQ(xs, (std::vector<int>{1, 49, 85, 121, 157, 11, 47, 1}));
    EXPECT_EQ(ys, (std::vector<int>{0, 0, 0, 0, 0, 16, 16, 32}));
    EXPECT_EQ(lines, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(view.lastLine(), 2);

    // A narrower view wraps the same words again; a wider one joins them.
    view.setViewSize(120, 400);
    EXPECT_EQ(displayLines(view), (std::vector<std::string>{"<Quill> aaaaa ", "bbbbb ccccc ddddd ",
                                                            "eeeee fffff", "next"}));
    view.setViewSize(1000, 400);
    EXPECT_EQ(view.lastLine(), 1);
}

TEST_F(ChatTextTest, MarginsArePerMilleOfTheViewLessTheScrollBar) {
    ChatLook look;
    look.textScaleX1 = 100;
    look.textScaleX2 = 900;
    look.textScaleY1 = 50;
    look.textScaleY2 = 950;
    look.styles[0].size = 12;
    view.applyLook(look);
    view.setViewSize(412, 200);
    EXPECT_EQ(view.margins().left, 41);
    EXPECT_EQ(view.margins().right, 371);
    EXPECT_EQ(view.margins().top, 10);
    EXPECT_EQ(view.margins().bottom, 190);
    addLines(0, 8);  // 8 lines of 24 pixels overflow 180 pixels
    ASSERT_TRUE(view.scrollBarShown());
    EXPECT_EQ(view.margins().left, 40);
    EXPECT_EQ(view.margins().right, 360);
    EXPECT_EQ(view.screenY(view.words()[view.firstVisible()]), 10);
    EXPECT_EQ(view.words()[1].y, 24);
}

TEST_F(ChatTextTest, FollowsNewLinesAtTheBottomUntilScrolledUp) {
    view.setViewSize(400, 100);  // 99 pixels of text: six lines
    addLines(0, 6);
    EXPECT_FALSE(view.scrollBarShown());
    EXPECT_EQ(view.firstVisible(), 0);
    EXPECT_EQ(view.lastVisible(), 5);

    addLines(6, 7);
    ASSERT_TRUE(view.scrollBarShown());
    EXPECT_TRUE(view.atBottom());
    EXPECT_EQ(firstVisibleText(), "line1");
    EXPECT_EQ(view.visibleLines(), 5);
    EXPECT_EQ(view.scrollPosition(), 1);
    view.takeDamage();

    // At the bottom an append moves the text up by one line and adds only the new word.
    addLines(7, 8);
    const ChatDamage moved = view.takeDamage();
    EXPECT_FALSE(moved.all);
    EXPECT_EQ(moved.scrolledBy, 16);
    EXPECT_EQ(moved.firstNewWord, 7);
    EXPECT_EQ(firstVisibleText(), "line2");

    view.scrollTo(0);
    EXPECT_FALSE(view.atBottom());
    EXPECT_EQ(firstVisibleText(), "line0");
    view.takeDamage();
    addLines(8, 9);
    EXPECT_EQ(firstVisibleText(), "line0");  // scrolled up: only the range grows
    EXPECT_EQ(view.lastLine(), 8);
    EXPECT_EQ(view.takeDamage().scrolledBy, 0);

    view.scrollTo(99);  // past the end clamps and sticks to the bottom again
    EXPECT_TRUE(view.atBottom());
    EXPECT_EQ(view.scrollPosition(), 3);
    EXPECT_EQ(firstVisibleText(), "line3");
    addLines(9, 10);
    EXPECT_EQ(firstVisibleText(), "line4");
}

TEST_F(ChatTextTest, ResizeKeepsTheTopWordWhenScrolledUpAndHidesTheBarWhenAllFits) {
    view.setViewSize(400, 100);
    addLines(0, 10);
    view.scrollTo(2);
    ASSERT_FALSE(view.atBottom());
    view.setViewSize(300, 100);
    EXPECT_FALSE(view.atBottom());
    EXPECT_EQ(firstVisibleText(), "line2");
    view.setViewSize(300, 400);
    EXPECT_FALSE(view.scrollBarShown());
    EXPECT_EQ(firstVisibleText(), "line0");
    EXPECT_EQ(view.lastVisible(), 9);
}

TEST_F(ChatTextTest, ScrollsFarBackInALongScrollback) {
    view.setViewSize(400, 100);
    addLines(0, 30000);
    view.scrollTo(123);
    EXPECT_EQ(firstVisibleText(), "line123");
    EXPECT_EQ(view.screenY(view.words()[view.firstVisible()]), view.margins().top);
}

TEST_F(ChatTextTest, ClearDropsEverythingAndThePreviewRefillsItself) {
    view.setViewSize(400, 100);
    addLines(0, 20);
    const auto generation = view.generation();
    view.clear();
    EXPECT_TRUE(view.words().empty());
    EXPECT_FALSE(view.scrollBarShown());
    EXPECT_TRUE(view.atBottom());
    EXPECT_EQ(view.firstVisible(), -1);
    EXPECT_NE(view.generation(), generation);
    EXPECT_TRUE(view.takeDamage().all);

    Tchattext preview(measurer, Tchattext::Kind::Preview);
    preview.setViewSize(2000, 1000);
    preview.clear();
    const auto lines = displayLines(preview);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "*** Quill has Joined the Channel");
    EXPECT_EQ(lines[10], "<Quill> This a sample of Color characters.");
    std::vector<std::string> colourful;
    for (const tword& w : preview.words()) {
        if (w.textLine == 10 && w.style.hasBack()) colourful.push_back(describeWord(preview, w));
    }
    EXPECT_EQ(colourful,
              (std::vector<std::string>{"C|8,2", "o|11,10", "l|13,6", "o|9,3", "r|7,5"}));
}

TEST_F(ChatTextTest, ANewWeightReachesLinesAlreadyShownWithTheirCodes) {
    view.setViewSize(400, 100);
    view.addline(TextStyle::You,
                 "plain \x02"
                 "bold\x02 again");
    view.addline(TextStyle::Other, "other");
    ChatLook look;
    look.styles[static_cast<std::size_t>(TextStyle::You)].bold = true;
    view.applyLook(look);
    std::vector<int> bold;
    for (const tword& word : view.words())
        bold.push_back(word.style.bold);
    EXPECT_EQ(bold, (std::vector<int>{1, 0, 1, 1, 0}));  // "plain ", "bold", " ", "again", "other"
}

TEST_F(ChatTextTest, ThemeErrorsBecomeServerLines) {
    view.setViewSize(400, 100);
    appendThemeErrors(view, "THEME ERROR - one\x01THEME ERROR - two\x01");
    EXPECT_EQ(displayLines(view),
              (std::vector<std::string>{"THEME ERROR - one", "THEME ERROR - two"}));
}

}  // namespace
}  // namespace nalvo::test
