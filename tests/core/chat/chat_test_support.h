#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/tchattext.h"
#include "core/common/text.h"

namespace nalvo::test {

/// Text with the mIRC codes written readably: ^B bold, ^U underline, ^R reverse, ^O plain,
/// ^K colour, ^I italic, ^S strikethrough, ^M monospace, ^H hex colour.
inline std::string codes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size()) {
            const char code = text[i + 1] == 'B'   ? '\x02'
                              : text[i + 1] == 'U' ? '\x1f'
                              : text[i + 1] == 'R' ? '\x16'
                              : text[i + 1] == 'O' ? '\x0f'
                              : text[i + 1] == 'K' ? '\x03'
                              : text[i + 1] == 'I' ? '\x1d'
                              : text[i + 1] == 'S' ? '\x1e'
                              : text[i + 1] == 'M' ? '\x11'
                              : text[i + 1] == 'H' ? '\x04'
                                                   : 0;
            if (code != 0) {
                out += code;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

/// One word as "text|attributes": B bold, I italic, U underline, X strikethrough, M
/// monospace, R reverse, then foreground and background as a colour number, S (the style's
/// colour), V (the view's background), - (no background) or #RRGGBB.
inline std::string describeWord(const Tchattext& view, const tword& word) {
    const auto colour = [](unsigned code, bool back, Colour resolved) -> std::string {
        if (code < 16) return std::to_string(code);
        if (code == WordStyle::kStyleColor) return "S";
        if (code == WordStyle::kHex) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", resolved.red(), resolved.green(),
                          resolved.blue());
            return hex;
        }
        return back ? "-" : "V";
    };
    std::string out(view.wordText(word));
    out += '|';
    if (word.style.bold) out += 'B';
    if (word.style.italic) out += 'I';
    if (word.style.underline) out += 'U';
    if (word.style.strikethrough) out += 'X';
    if (word.style.monospace) out += 'M';
    if (word.style.reverse) out += 'R';
    out += colour(word.style.color, false, view.wordColor(word)) + "," +
           colour(word.style.back, true, view.wordBackColor(word));
    return out;
}

inline std::vector<std::string> describeWords(const Tchattext& view) {
    std::vector<std::string> out;
    for (const tword& word : view.words())
        out.push_back(describeWord(view, word));
    return out;
}

/// The text of each appended line, however it wraps.
inline std::vector<std::string> appendedLines(const Tchattext& view) {
    std::vector<std::string> out;
    for (const tword& word : view.words()) {
        if (word.linestart) out.emplace_back();
        out.back() += view.wordText(word);
    }
    return out;
}

/// The text of each display line, words joined.
inline std::vector<std::string> displayLines(const Tchattext& view) {
    std::vector<std::string> out;
    for (const tword& word : view.words()) {
        if (out.empty() || static_cast<int>(out.size()) <= word.line) out.emplace_back();
        out.back() += view.wordText(word);
    }
    return out;
}

/// The DCC chat conversation with nick, or none.
inline Tpickeritem* findDccChat(const ConversationRegistry& conversations, std::string_view nick) {
    for (std::size_t i = 0; i < conversations.count(); ++i)
        if (conversations.at(i).classCode == ConversationClass::Dcc &&
            equalsNoCase(conversations.at(i).nick, nick))
            return &conversations.at(i);
    return nullptr;
}

}  // namespace nalvo::test
