// A chat view fed any line text with mIRC codes, resized, scrolled, restyled and clicked: the
// words it paints are valid UTF-8 and no wider than the word limit, its layout stays in order
// and its viewport inside its words, and selected text copies as valid UTF-8.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/chat/chat_links.h"
#include "core/chat/chat_pointer.h"
#include "core/chat/tchattext.h"
#include "core/chat/utf8.h"
#include "core/chat/word_cutter.h"
#include "fakes/fixed_width_measurer.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// This runs after every fuzz operation, including clicks and clears, so each intermediate state is
// held to the same invariants.
void checkLayout(const Tchattext& view) {
    checkViewText(view);
    const ChatWords& words = view.words();
    if (words.empty()) {
        require(view.firstVisible() == -1 && view.lastVisible() == -1,
                "an empty view shows no words");
        return;
    }
    const int last = static_cast<int>(words.size()) - 1;
    require(view.firstVisible() >= 0 && view.firstVisible() <= view.lastVisible() &&
                view.lastVisible() <= last,
            "the visible words are words of the view");
    // lastLine() is the highest scroll position allowed.
    require(view.scrollPosition() >= 0 && view.scrollPosition() <= view.lastLine(),
            "the scroll position lies inside the text");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const tword& word = words[i];
        require(word.width <= kMaxWordWidth, "a word is no wider than the word limit",
                view.wordText(word));
        if (i == 0) continue;
        const tword& previous = words[i - 1];
        require(word.line >= previous.line && word.y >= previous.y,
                "words are laid out top to bottom", view.wordText(word));
        if (word.line == previous.line)
            require(word.x >= previous.x + previous.width &&
                        word.x + word.width <= std::max(view.margins().right, word.width),
                    "words of a display line follow each other inside the margins",
                    view.wordText(word));
    }
}

ChatLook lookFrom(FuzzInput& input) {
    ChatLook look;
    // Each of the low five bits of one byte switches off one kind of mIRC formatting; for example,
    // 5 ignores bold and reverse.
    const std::uint8_t ignore = input.byte();
    look.ignoreMircBold = ignore & 1;
    look.ignoreMircUnderline = ignore & 2;
    look.ignoreMircReverse = ignore & 4;
    look.ignoreMircTextColor = ignore & 8;
    look.ignoreMircBackColor = ignore & 16;
    for (ChatStyleLook& style : look.styles) {
        // Adding 1 keeps every style size at least 1.
        style.size = 1 + static_cast<int>(input.number(40));
        style.bold = input.flag();
    }
    int x[2] = {static_cast<int>(input.number(1001)), static_cast<int>(input.number(1001))};
    int y[2] = {static_cast<int>(input.number(1001)), static_cast<int>(input.number(1001))};
    // Sorting each pair keeps X1 ≤ X2 and Y1 ≤ Y2 whatever order the two values were drawn in.
    std::sort(x, x + 2);
    std::sort(y, y + 2);
    look.textScaleX1 = x[0];
    look.textScaleX2 = x[1];
    look.textScaleY1 = y[0];
    look.textScaleY2 = y[1];
    return look;
}

}  // namespace

void fuzzChatText(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    test::FixedWidthMeasurer measurer;
    Tchattext view(measurer);
    // A starting size is set so that lines added before any resize still have room to be laid out.
    view.setViewSize(400, 300);
    ChatPointer pointer(view);
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        // Cases 0 and 1 both add a line, which makes adding text twice as likely as any other
        // operation.
        switch (op % 8) {
            case 0:
            case 1:
                view.addline(static_cast<TextStyle>(input.number(kTextStyles)), input.line());
                break;
            case 2: {
                const int width = static_cast<int>(input.number(2000));
                view.setViewSize(width, static_cast<int>(input.number(1000)));
                break;
            }
            case 3:
                // Subtracting 100 lets the scroll target fall below zero, which the
                // scroll-position check must still survive.
                view.scrollTo(static_cast<int>(input.number(2000)) - 100);
                break;
            case 4:
                view.applyLook(lookFrom(input));
                break;
            case 5:
                // Only one draw out of the eight possible values clears the view, so text usually
                // builds up between clears.
                if (input.number(8) == 0) view.clear();
                break;
            case 6: {
                // Pointer positions can fall up to 50 pixels left of or above the view, and well
                // past its right and bottom edges.
                const int x = static_cast<int>(input.number(2100)) - 50;
                const int y = static_cast<int>(input.number(1100)) - 50;
                const auto button = static_cast<ChatPointer::Button>(input.number(3));
                switch (input.number(4)) {
                    case 0:
                        pointer.press(x, y, button);
                        break;
                    case 1:
                        pointer.move(x, y);
                        break;
                    case 2: {
                        // Only a release returns the selected text, so the UTF-8 check runs at
                        // that point.
                        const std::string copied = pointer.release();
                        require(isValidUtf8(copied), "selected text copies as valid UTF-8", copied);
                        break;
                    }
                    default:
                        pointer.leave();
                        break;
                }
                break;
            }
            default:
                if (!view.words().empty()) {
                    // The word index is drawn below the word count, with the count capped at 65535
                    // before being passed as the bound.
                    const int word = static_cast<int>(input.number(
                        static_cast<unsigned>(std::min<std::size_t>(view.words().size(), 65535))));
                    const ChatLink link = linkAtWord(view, word);
                    require(link.type == LinkType::None ||
                                (link.firstWord <= word && word <= link.lastWord),
                            "a link spans the word it was found at", link.target);
                }
                break;
        }
        checkLayout(view);
    }
}

}  // namespace nalvo::fuzz
