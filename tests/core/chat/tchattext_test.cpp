/*
 * Tests Tchattext, the chat view that lays words out between margins, keeps a scroll position and
 * reports what must be redrawn. The fixture measures each character at six pixels, and a line in
 * the default look is 16 pixels high, so the expected positions can be worked out by hand. Each
 * test drives the view through setViewSize, addline, scrollTo and applyLook. It then reads the
 * view back through words, margins, the visible range and takeDamage.
 */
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

    // Each added line is the single word "lineN", so line and word indices coincide, which
    // firstVisibleText relies on.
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
    // At width 200 the margins are 1 and 199. "<Quill> " is 8 characters, 48 pixels, so words
    // start at 1, 49, 85, 121 and 157, and "ddddd " ends at 193. "eeeee " would pass 199, so it
    // wraps to the next 16-pixel row 10 pixels in, at x 11. The next text line starts at the
    // margin again.
    EXPECT_EQ(xs, (std::vector<int>{1, 49, 85, 121, 157, 11, 47, 1}));
    EXPECT_EQ(ys, (std::vector<int>{0, 0, 0, 0, 0, 16, 16, 32}));
    EXPECT_EQ(lines, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(view.lastLine(), 2);

    // A narrower view wraps the same words again; a wider one joins them.
    view.setViewSize(120, 400);
    EXPECT_EQ(displayLines(view), (std::vector<std::string>{"<Quill> aaaaa ", "bbbbb ccccc ddddd ",
                                                            "eeeee fffff", "next"}));
    view.setViewSize(1000, 400);
    // At 1000 pixels the whole first line fits on one row, so the last row index drops from 2 to
    // 1.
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
    // Margins are thousandths of the view. 412 × 100 / 1000 = 41.2 gives 41, and 412 × 900 / 1000
    // = 370.8 gives 371. 200 × 50 / 1000 and 200 × 950 / 1000 give 10 and 190.
    EXPECT_EQ(view.margins().left, 41);
    EXPECT_EQ(view.margins().right, 371);
    EXPECT_EQ(view.margins().top, 10);
    EXPECT_EQ(view.margins().bottom, 190);
    addLines(0, 8);  // 8 lines of 24 pixels overflow 180 pixels
    ASSERT_TRUE(view.scrollBarShown());
    // Once the bar shows, the same thousandths apply to a width of 400, giving 40 and 360.
    EXPECT_EQ(view.margins().left, 40);
    EXPECT_EQ(view.margins().right, 360);
    EXPECT_EQ(view.screenY(view.words()[view.firstVisible()]), 10);
    // A style size of 12 puts rows 24 pixels apart instead of 16.
    EXPECT_EQ(view.words()[1].y, 24);
}

TEST_F(ChatTextTest, FollowsNewLinesAtTheBottomUntilScrolledUp) {
    view.setViewSize(400, 100);  // 99 pixels of text: six lines
    addLines(0, 6);
    EXPECT_FALSE(view.scrollBarShown());
    EXPECT_EQ(view.firstVisible(), 0);
    EXPECT_EQ(view.lastVisible(), 5);

    addLines(6, 7);
    // Six 16-pixel lines fit in 99 pixels. The seventh brings the bar, and staying at the bottom
    // puts line1 on top.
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
    // takeDamage reports what changed since the last call. An append at the bottom scrolls the
    // drawn text by one 16-pixel line and marks word 7 as the only new word, rather than asking
    // for a full redraw.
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

    // With nine lines and six fitting, the highest position is 3, so 99 clamps to 3.
    view.scrollTo(99);  // past the end clamps and sticks to the bottom again
    EXPECT_TRUE(view.atBottom());
    EXPECT_EQ(view.scrollPosition(), 3);
    EXPECT_EQ(firstVisibleText(), "line3");
    addLines(9, 10);
    // Back at the bottom, appends follow again and push line4 to the top.
    EXPECT_EQ(firstVisibleText(), "line4");
}

TEST_F(ChatTextTest, ResizeKeepsTheTopWordWhenScrolledUpAndHidesTheBarWhenAllFits) {
    view.setViewSize(400, 100);
    addLines(0, 10);
    view.scrollTo(2);
    ASSERT_FALSE(view.atBottom());
    // A width change while scrolled up keeps the same top line.
    view.setViewSize(300, 100);
    EXPECT_FALSE(view.atBottom());
    EXPECT_EQ(firstVisibleText(), "line2");
    // At 400 pixels high all ten lines fit, so the bar goes away and the view starts at line0.
    view.setViewSize(300, 400);
    EXPECT_FALSE(view.scrollBarShown());
    EXPECT_EQ(firstVisibleText(), "line0");
    EXPECT_EQ(view.lastVisible(), 9);
}

TEST_F(ChatTextTest, ScrollsFarBackInALongScrollback) {
    view.setViewSize(400, 100);
    // Thirty thousand lines check that a position far back still puts its line exactly on the top
    // margin.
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
    // After clear, no word is visible (shown as -1), the generation changes and the damage asks
    // for everything.
    EXPECT_NE(view.generation(), generation);
    EXPECT_TRUE(view.takeDamage().all);

    Tchattext preview(measurer, Tchattext::Kind::Preview);
    preview.setViewSize(2000, 1000);
    // Unlike a normal view, a preview refills itself with twelve sample lines when cleared.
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
    // A look with a bold You style reaches lines already shown. The kept bold code now switches
    // bold off for "bold" and back on after it, while the Other line stays plain.
    view.applyLook(look);
    std::vector<int> bold;
    for (const tword& word : view.words())
        bold.push_back(word.style.bold);
    EXPECT_EQ(bold, (std::vector<int>{1, 0, 1, 1, 0}));  // "plain ", "bold", " ", "again", "other"
}

// A long scrollback keeps each line's bytes once and little else: far-back lines come back
// with their words, codes and places, and a word too wide for the compact width still fits.
TEST_F(ChatTextTest, KeepsALongScrollbackCompactAndShowsAnyPartOfIt) {
    view.setViewSize(1000, 100);
    for (int i = 0; i < 20000; ++i) {
        view.addline(TextStyle::Other,
                     codes("<nick" + std::to_string(i % 40) +
                           "> ^Bsee^B www.ex.org ^K4,12red^K and the rest of line " +
                           std::to_string(i) + " goes on a while"));
    }
    EXPECT_EQ(view.lineCount(), 20000u);
    // Twenty thousand coded lines must average at most 150 held bytes each.
    EXPECT_LE(view.heldBytes() / view.lineCount(), 150u);

    view.scrollTo(1);
    const tword first = view.words()[view.firstVisible()];
    EXPECT_EQ(view.wordText(first), "<nick1> ");
    EXPECT_EQ(first.textLine, 1u);
    std::vector<std::string> line1;
    for (int i = view.firstVisible(); i <= view.lastVisible(); ++i) {
        const tword word = view.words()[static_cast<std::size_t>(i)];
        if (word.textLine == 1) line1.push_back(describeWord(view, word));
    }
    EXPECT_EQ(line1, (std::vector<std::string>{
                         "<nick1> |S,-", "see|BS,-", " |S,-", "www.ex.org |S,-", "red|4,12",
                         " |S,-", "and |S,-", "the |S,-", "rest |S,-", "of |S,-", "line |S,-",
                         "1 |S,-", "goes |S,-", "on |S,-", "a |S,-", "while|S,-"}));
    EXPECT_EQ(view.screenY(first), view.margins().top);

    FixedWidthMeasurer wide(300);  // one character is wider than any kept word usually is
    Tchattext huge(wide);
    huge.setViewSize(1000, 400);
    huge.addline(TextStyle::Server, "abcd");
    std::vector<int> xs;
    for (const tword& w : huge.words())
        xs.push_back(w.x - huge.margins().left);
    ASSERT_GE(huge.margins().right - huge.margins().left, 900);
    // At 300 pixels a character, a, b and c each become a word at 0, 300 and 600. d would end at
    // 1200, past the width, so it wraps to the hanging indent on row 1.
    EXPECT_EQ(xs, (std::vector<int>{0, 300, 600, Tchattext::kHangingIndent}));
    EXPECT_EQ(huge.lastLine(), 1);
}

// Only a new width moves words; a new height moves the viewport over the laid-out lines.
TEST_F(ChatTextTest, AHeightChangeMovesTheViewportWithoutLayingOutAgain) {
    view.setViewSize(400, 100);
    addLines(0, 20);
    const int passes = view.layoutPasses();
    // A height change from 100 to 60 leaves the pass count alone. Staying at the bottom, three
    // lines fit, so line17 is on top.
    view.setViewSize(400, 60);
    EXPECT_EQ(view.layoutPasses(), passes);
    EXPECT_TRUE(view.atBottom());
    EXPECT_EQ(firstVisibleText(), "line17");
    view.scrollTo(4);
    view.setViewSize(400, 150);
    EXPECT_EQ(view.layoutPasses(), passes);
    EXPECT_EQ(firstVisibleText(), "line4");
    EXPECT_EQ(view.visibleLines(), 8);
    // Only the width change costs a layout pass, and the top line is kept through it.
    view.setViewSize(300, 150);
    EXPECT_EQ(view.layoutPasses(), passes + 1);
    EXPECT_EQ(firstVisibleText(), "line4");
}

TEST_F(ChatTextTest, ThemeErrorsBecomeServerLines) {
    view.setViewSize(400, 100);
    // The errors are separated by a \x01 byte, and each one becomes a server line of its own.
    appendThemeErrors(view, "THEME ERROR - one\x01THEME ERROR - two\x01");
    EXPECT_EQ(displayLines(view),
              (std::vector<std::string>{"THEME ERROR - one", "THEME ERROR - two"}));
}

}  // namespace
}  // namespace nalvo::test
