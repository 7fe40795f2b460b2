#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"

namespace nalvo::test {
namespace {

// One appended line as placed: where its mark ends and where its text starts.
struct PlacedLine {
    std::vector<tword> words;
    std::vector<std::string> texts;
};

std::vector<PlacedLine> placedLines(const Tchattext& view) {
    std::vector<PlacedLine> lines(view.lineCount());
    for (const tword& word : view.words()) {
        lines[word.textLine].words.push_back(word);
        lines[word.textLine].texts.emplace_back(view.wordText(word));
    }
    return lines;
}

// The x of the first word whose text starts with `start` on a line.
int xOf(const PlacedLine& line, const std::string& start) {
    for (std::size_t i = 0; i < line.words.size(); ++i)
        if (line.texts[i].rfind(start, 0) == 0) return line.words[i].x;
    ADD_FAILURE() << "no word " << start;
    return -1;
}

// The right edge of the word that ends with `end`.
int rightOf(const PlacedLine& line, const std::string& end) {
    for (std::size_t i = 0; i < line.words.size(); ++i)
        if (line.texts[i].ends_with(end)) return line.words[i].x + line.words[i].width;
    ADD_FAILURE() << "no word " << end;
    return -1;
}

std::string placements(const Tchattext& view) {
    std::string out;
    for (const tword& w : view.words())
        out += std::to_string(w.textLine) + ":" + std::to_string(w.start) + "+" +
               std::to_string(w.length) + "@" + std::to_string(w.x) + "," + std::to_string(w.y) +
               "," + std::to_string(w.line) + " ";
    return out;
}

// Six pixels a character; a 400-pixel view has its text from x 2 to 398.
class NickColumnTest : public ::testing::Test {
  protected:
    NickColumnTest() {
        view.setViewSize(400, 600);
        for (const auto& [text, head] : lines)
            view.addline(TextStyle::Other, text, head);
    }

    FixedWidthMeasurer measurer{6};
    Tchattext view{measurer};
    const std::vector<std::pair<std::string, LineHead>> lines = {
        {"[14:05] <al> hi", {1, true}},
        {"[14:05] <bobby> hello there", {1, true}},
        {"[14:05] *** carl has Joined", {1, true}},
        {"[14:05] * al waves", {1, true}},
        {"[14:05] Welcome", {1, false}},
        {"<ed> no stamp", {0, true}},
        // as the decorator colours them: the blank after the nick comes after a code
        {codes("^K14[14:05]^K ^K03<dave>^K coloured"), {1, true}},
        {"[14:05] <al> " + std::string(60, 'w') + " wrapped onto the next line", {1, true}},
    };
};

// Time stamps at the left margin, each mark right-aligned against the text column and every
// line's text starting there, wrapped lines too.
TEST_F(NickColumnTest, MarksEndAndTextStartsAtOneColumn) {
    view.setOptions({.nickColumn = true});
    // "[14:05] " is 48 pixels, the widest mark "<bobby> " 48: the text at 2 + 48 + 48.
    ASSERT_EQ(view.textColumn(), 98);
    const std::vector<PlacedLine> placed = placedLines(view);
    struct Expect {
        std::size_t line;
        const char* markEnd;  // empty: no mark
        const char* textStart;
    };
    const Expect expected[] = {
        {0, "<al> ", "hi"}, {1, "<bobby> ", "hello"}, {2, "*** ", "carl"}, {3, "* ", "al"},
        {4, "", "Welcome"}, {5, "<ed> ", "no"},       {6, "", "coloured"}, {7, "<al> ", "www"},
    };
    for (const Expect& e : expected) {
        const PlacedLine& line = placed[e.line];
        SCOPED_TRACE(line.texts.front());
        EXPECT_EQ(line.words.front().x, e.line == 5 ? 98 - 30 : 2);
        if (*e.markEnd) {
            EXPECT_EQ(rightOf(line, e.markEnd), 98);
        }
        EXPECT_EQ(xOf(line, e.textStart), 98);
    }
    // "<dave>" and the blank after its colour code are the mark
    EXPECT_EQ(xOf(placed[6], "<dave>"), 98 - 42);
    const PlacedLine& wrapped = placed[7];
    EXPECT_EQ(wrapped.words.back().line, wrapped.words.front().line + 1);
    int continued = 0;
    for (const tword& word : wrapped.words) {
        if (word.line == wrapped.words.front().line) continue;
        if (continued++ == 0) {
            EXPECT_EQ(word.x, 98);
        }
        EXPECT_GE(word.x, 98);
    }
    EXPECT_GT(continued, 0);
}

// A wider nick moves the column for every line; a nick wider than a quarter of the text
// width stops widening it and pushes its own line's text instead.
TEST_F(NickColumnTest, WiderNicksMoveTheColumnUpToAQuarterOfTheWidth) {
    view.setOptions({.nickColumn = true});
    view.addline(TextStyle::Other, "[14:05] <carolinexx> hey", {1, true});
    EXPECT_EQ(view.textColumn(), 2 + 48 + 78);
    EXPECT_EQ(xOf(placedLines(view)[0], "hi"), 128);

    view.addline(TextStyle::Other, "[14:05] <" + std::string(30, 'n') + "> long", {1, true});
    EXPECT_EQ(view.textColumn(), 2 + 48 + 99);
    const PlacedLine long_ = placedLines(view).back();
    EXPECT_EQ(xOf(long_, "<nnn"), 50);
    EXPECT_EQ(xOf(long_, "long"), 50 + 33 * 6);
    EXPECT_EQ(xOf(placedLines(view)[0], "hi"), 149);
    view.clear();
    view.addline(TextStyle::Other, "<al> hi", {0, true});
    EXPECT_EQ(view.textColumn(), 2 + 30);
}

// Without the column the heads change nothing: the same places as lines given no head, and
// switching the column on and off again gives them back.
TEST_F(NickColumnTest, OffLaysOutAsWithoutHeads) {
    Tchattext plain(measurer);
    plain.setViewSize(400, 600);
    for (const auto& [text, head] : lines)
        plain.addline(TextStyle::Other, text);
    const std::string before = placements(view);
    EXPECT_EQ(before, placements(plain));
    view.setOptions({.nickColumn = true});
    EXPECT_NE(placements(view), before);
    view.setOptions({});
    EXPECT_EQ(placements(view), before);
}

TEST(ChatViewOptions, MonospaceDrawsEveryStyleInTheMonospaceFace) {
    FixedWidthMeasurer measurer;
    Tchattext view(measurer);
    ChatLook look;
    look.styles[1].fontName = "Serif Face";
    view.applyLook(look);
    view.addline(TextStyle::Other, codes("<al> ^Bbold^B plain"));
    view.setOptions({.monospace = true});
    for (const tword& word : view.words())
        EXPECT_EQ(view.wordFont(word).family, ChatFonts::kMonospaceFace);
    view.setOptions({});
    EXPECT_EQ(view.wordFont(view.words().front()).family, "Serif Face");

    // The theme editor's preview shows the theme's faces.
    Tchattext preview(measurer, Tchattext::Kind::Preview);
    preview.applyLook(look);
    preview.setOptions({.monospace = true});
    for (const tword& word : preview.words()) {
        if (!word.style.monospace) {
            EXPECT_NE(preview.wordFont(word).family, ChatFonts::kMonospaceFace);
        }
    }
}

}  // namespace
}  // namespace nalvo::test
