/*
 * Fills a view with fixed sample lines showing each text style and the mIRC bold, reverse,
 * underline and colour codes, and turns a theme's collected error text into server lines.
 */
#include "core/chat/chat_preview.h"

#include <string>

#include "core/chat/mirc_codes.h"
#include "core/chat/tchattext.h"

namespace nalvo {

void appendPreviewText(Tchattext& view) {
    using enum TextStyle;
    // Each code is one control character, made into a string so it can be joined into the sample
    // text.
    const std::string b(1, mirc::kBold);
    const std::string r(1, mirc::kReverse);
    const std::string u(1, mirc::kUnderline);
    const std::string k(1, mirc::kColour);
    view.addline(Server, "*** Quill has Joined the Channel");
    view.addline(Other, "<Quill> Hi Everyone!");
    view.addline(Server, "*** Sable has Joined the Channel");
    view.addline(You, "<Sable> Hi Quill :)");
    view.addline(Server, "*** Sable has been opped by Warden");
    view.addline(You, "<Sable> Let's talk about Mirc Text Codes");
    view.addline(Other, "<Quill> NalvoIRC can display Mirc Text Codes.");
    view.addline(Other, "<Quill> This a sample of " + b + "Bold" + b + " text.");
    view.addline(Other, "<Quill> This is a sample of " + r + "Reverse" + r + " text.");
    view.addline(Other, "<Quill> Here is some " + u + "underlined" + u + " text.");
    // Each colour code is followed by foreground and background numbers, so each letter of "Color"
    // gets its own pair.
    view.addline(Other, "<Quill> This a sample of " + k + "8,2C" + k + "11,10o" + k + "13,6l" + k +
                            "9,3o" + k + "7,5r" + k + " characters.");
    view.addline(Other,
                 "<Quill> Certain themes may disable some or all of the Mirc Codes so that they "
                 "don't mess up the screen.");
}

void appendThemeErrors(Tchattext& view, std::string_view errors) {
    std::size_t start = 0;
    // "a", 0x01, "b", 0x01 appends "a" and "b"; bytes after the last 0x01 are not appended.
    for (std::size_t end = errors.find('\x01'); end != std::string_view::npos;
         end = errors.find('\x01', start)) {
        view.addline(TextStyle::Server, errors.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace nalvo
