/*
 * Tests link classification and ChatPointer, which turns presses, moves and releases over a
 * Tchattext into text selections, link hovers, followed links, clearing and colour sampling. The
 * pointer acts through handlers the test fills with recorders, so the order of calls can be
 * checked. A fixed-width measurer makes every character six pixels wide, so pixel positions map
 * straight onto character positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_links.h"
#include "core/chat/chat_pointer.h"
#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"

namespace nalvo::test {
namespace {

using Button = ChatPointer::Button;
using Press = ChatPointer::Press;

// Each word is classified together with its line's first word, which supplies the nick that a
// sound link is asked from. The cases show brackets are stripped from "<Quill> ", a bare "Sable"
// is used as it stands, and an empty "<> " leaves no nick. They also show that @ and + are dropped
// in front of a channel, and that a sound extension matches in any case.
TEST(ChatLinks, ClassifiesWordsInOrder) {
    struct LinkCase {
        std::string text;
        std::string firstWord;
        LinkType type;
        std::string target;
    };
    const LinkCase cases[] = {
        {"www.example.com", "<Quill> ", LinkType::Web, "www.example.com"},
        {"(http://example.com/x)", "", LinkType::Web, "(http://example.com/x)"},
        {"https://example.com", "", LinkType::Web, "https://example.com"},
        {"ftp://files.example.com", "", LinkType::Web, "ftp://files.example.com"},
        {"irc://irc.example.net/#help", "", LinkType::Web, "irc://irc.example.net/#help"},
        {"ircs://irc.example.net:6697", "", LinkType::Web, "ircs://irc.example.net:6697"},
        {"#www.chan", "", LinkType::Web, "#www.chan"},  // web is tested first
        {"#chan", "", LinkType::Channel, "#chan"},
        {"@#ops", "", LinkType::Channel, "#ops"},
        {"+#voiced", "", LinkType::Channel, "#voiced"},
        {"tune.MP3", "<Quill> ", LinkType::Wav, "Quill\x01tune.MP3"},
        {"beep.wav", "Sable", LinkType::Wav,
         "Sable\x01"
         "beep.wav"},
        {"beep.wav", "<> ", LinkType::None, ""},  // nobody to ask for it
        {"<Quill>", "", LinkType::Nick, "Quill"},
        {"<>", "", LinkType::None, ""},
        {"hello", "", LinkType::None, ""},
        {"@hello", "", LinkType::None, ""},
    };
    for (const auto& c : cases) {
        // A sound link's target joins the nick and the file name with a \x01 byte, as in
        // "Quill\x01tune.MP3".
        const ChatLink link = classifyLink(c.text, c.firstWord);
        EXPECT_EQ(link.type, c.type) << c.text;
        EXPECT_EQ(link.target, c.target) << c.text;
    }
    // The type name is lower case.
    EXPECT_EQ(linkTypeName(LinkType::Wav), "wav");
}

// 200 x 200 view, 6-pixel characters, 16-pixel lines starting at y = 1, left margin 1.
class ChatPointerTest : public ::testing::Test {
  protected:
    FixedWidthMeasurer measurer{6};
    Tchattext view{measurer};
    ChatPointer pointer{view};

    // The third line is 43 characters, 258 pixels, so it wraps in the 200-pixel view onto the
    // third and fourth display lines.
    void SetUp() override {
        view.setViewSize(200, 200);
        view.addline(TextStyle::Other, "hello world");
        view.addline(TextStyle::Other, "second line");
        view.addline(TextStyle::Other, "aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc dddd");  // wraps
    }

    // Every drag must start a selection on press; the text returned by release is what the drag
    // selected.
    std::string drag(int x1, int y1, int x2, int y2) {
        EXPECT_EQ(pointer.press(x1, y1, Button::Left), Press::Selecting);
        pointer.move(x2, y2);
        return pointer.release();
    }
};

// Worked numbers: x 13 = 1 + 2 × 6 starts the third character, so "hello" loses "he". y 25 is the
// second line (17..33), where x 19 ends after "sec". Lines are joined with "\r\n", but the pieces
// of one wrapped line are not. A drag ending left of where it began gives no text.
TEST_F(ChatPointerTest, SelectionBuildsTextWithLineBreaksBeforeLineStarts) {
    struct DragCase {
        const char* name;
        int x1, y1, x2, y2;
        std::string text;
    };
    const DragCase cases[] = {
        {"middle of one line to middle of the next", 13, 5, 19, 25, "llo world\r\nsec"},
        {"inside one word", 7, 5, 25, 5, "ell"},
        {"a wrapped line has no break", 1, 40, 112, 55,
         "aaaaaaaaaaaa bbbbbbbbbbbb cccccccccccc dddd"},
        {"past the end of a line takes the whole line", 50, 5, 190, 25, "rld\r\nsecond line"},
        {"never before the start word", 50, 5, 5, 5, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drag(c.x1, c.y1, c.x2, c.y2), c.text) << c.name;
        // Release always ends the selecting state, whatever was selected.
        EXPECT_FALSE(pointer.isSelecting());
    }
}

// Words are numbered across all lines; while the button is held, every word from the pressed one
// up to the one under the pointer reports as selected.
TEST_F(ChatPointerTest, SelectedWordsAreMarkedWhileDragging) {
    pointer.press(13, 5, Button::Left);
    pointer.move(19, 25);
    EXPECT_TRUE(pointer.isSelected(0));
    EXPECT_TRUE(pointer.isSelected(2));
    EXPECT_FALSE(pointer.isSelected(3));
    // y 150 is below the last line, so the press finds no word and starts nothing.
    EXPECT_EQ(pointer.press(150, 150, Button::Left), Press::Nothing);  // no word there
}

// "<Quill> #chan " is 14 characters, so the address starts at 3 + 14 × 6 = 87 pixels. The address
// spans words 2 to 5; word 6 is the sound file.
TEST(ChatPointerLinks, HoverAndClicksGoToTheirHandlers) {
    FixedWidthMeasurer measurer(6);
    Tchattext view(measurer);
    ChatPointer pointer(view);
    view.setViewSize(600, 200);  // left margin 3, first line at y 1..17, second 17..33
    view.addline(TextStyle::Other,
                 "<Quill> #chan http://example.com/averyveryverylongpath song.mp3");
    view.addline(TextStyle::You, "<Me> hi");

    std::vector<std::string> calls;
    pointer.handlers.joinChannel = [&](const std::string& c) { calls.push_back("join " + c); };
    pointer.handlers.openWebLink = [&](const std::string& a) { calls.push_back("open " + a); };
    pointer.handlers.requestSound = [&](const std::string& n, const std::string& f) {
        calls.push_back("sound " + n + " " + f);
    };
    pointer.handlers.privateChat = [&](const std::string& n) { calls.push_back("query " + n); };
    pointer.handlers.dccChatQuestion = [&](const std::string& n) { calls.push_back("dcc " + n); };
    pointer.handlers.currentNick = [] { return std::string("ME"); };

    // The address was cut into pieces at 80 pixels; hovering one lights them all.
    EXPECT_TRUE(pointer.move(200, 5));
    EXPECT_EQ(pointer.hoveredLink().type, LinkType::Web);
    EXPECT_EQ(pointer.hoveredLink().target, "http://example.com/averyveryverylongpath");
    EXPECT_TRUE(pointer.isHovered(2));
    EXPECT_TRUE(pointer.isHovered(5));
    EXPECT_FALSE(pointer.isHovered(6));
    // move reports true only when the hovered link changes, so moving within the same address
    // gives false.
    EXPECT_FALSE(pointer.move(300, 5));  // same link
    EXPECT_TRUE(pointer.move(300, 150));
    EXPECT_EQ(pointer.hoveredLink().type, LinkType::None);

    // A left click follows its link on release, a little jitter included; other buttons
    // follow on the press.
    const auto click = [&](int x, int y) {
        EXPECT_EQ(pointer.press(x, y, Button::Left), Press::Selecting);
        pointer.move(x + 2, y + 1);
        EXPECT_EQ(pointer.release(), "");
    };
    // (60 - 3) / 6 = 9 falls inside "#chan", and (350 - 3) / 6 = 57 inside "song.mp3", which
    // starts at character 55.
    click(60, 5);
    EXPECT_EQ(pointer.press(200, 5, Button::Middle), Press::FollowedLink);
    click(350, 5);
    // A left click on a nick opens a private chat; a right press on it asks about a DCC chat.
    click(10, 5);
    EXPECT_EQ(pointer.press(10, 5, Button::Right), Press::FollowedLink);
    // The handler returns "ME" and the line says "Me", so the own nick is recognised without
    // regard to case.
    EXPECT_FALSE(pointer.move(10, 20));  // the own nick is no link
    EXPECT_EQ(pointer.press(10, 20, Button::Left), Press::Selecting);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "join #chan", "open http://example.com/averyveryverylongpath",
                         "sound Quill song.mp3", "query Quill", "dcc Quill"}));
    // Releases the selection started on the own nick, so the next press begins fresh.
    pointer.release();

    // Pressing on a link and dragging selects its text and opens nothing.
    calls.clear();
    EXPECT_EQ(pointer.press(89, 5, Button::Left), Press::Selecting);  // the address starts at 87
    pointer.move(195, 5);
    EXPECT_EQ(pointer.release(), "http://example.com");
    EXPECT_EQ(calls, std::vector<std::string>{});

    // The bottom-right corner clears on a right click.
    pointer.move(60, 5);
    // (599, 199) is the last pixel of the 600 x 200 view; a right press there empties the view and
    // drops the hover.
    EXPECT_EQ(pointer.press(599, 199, Button::Right), Press::Cleared);
    EXPECT_TRUE(view.words().empty());
    EXPECT_EQ(pointer.hoveredLink().type, LinkType::None);
}

// A preview view holds words without any addline call; on it nothing hovers as a link, and a right
// press on a nick asks for its colour to be sampled.
TEST(ChatPointerLinks, ThePreviewHasNoLinksAndSamplesColoursOnRightClick) {
    FixedWidthMeasurer measurer(6);
    Tchattext preview(measurer, Tchattext::Kind::Preview);
    ChatPointer pointer(preview);
    preview.setViewSize(600, 400);
    // Two pixels below the top of word 6 lands inside the nick's line.
    const int nickLine = preview.screenY(preview.words()[6]) + 2;  // "<Quill> " of line 2
    ASSERT_EQ(preview.wordText(preview.words()[6]), "<Quill> ");
    EXPECT_FALSE(pointer.move(10, nickLine));
    EXPECT_EQ(pointer.press(10, nickLine, Button::Right), Press::SampleColour);
    EXPECT_EQ(pointer.press(3, nickLine, Button::Left), Press::Selecting);
    pointer.move(63, nickLine);
    // (63 - 3) / 6 = 10 characters are selected, which is "<Quill> Hi".
    EXPECT_EQ(pointer.release(), "<Quill> Hi");
}

}  // namespace
}  // namespace nalvo::test
