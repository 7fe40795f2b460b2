#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/tchattext.h"
#include "core/common/text.h"

namespace nalvo::test {

/// Text with the mIRC codes written readably: ^B bold, ^U underline, ^R reverse, ^O plain,
/// ^K colour.
inline std::string codes(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size()) {
            const char code = text[i + 1] == 'B'   ? '\x02'
                              : text[i + 1] == 'U' ? '\x1f'
                              : text[i + 1] == 'R' ? '\x16'
                              : text[i + 1] == 'O' ? '\x0f'
                              : text[i + 1] == 'K' ? '\x03'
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

/// One word as "text|attributes": B bold, U underline, R reverse, then foreground and
/// background as a colour number, S (the style's colour), V (the view's background) or
/// - (no background).
inline std::string describeWord(const Tchattext& view, const tword& word) {
    const auto colour = [](unsigned code, bool back) -> std::string {
        if (code < 16) return std::to_string(code);
        if (code == WordStyle::kStyleColor) return "S";
        return back ? "-" : "V";
    };
    std::string out(view.wordText(word));
    out += '|';
    if (word.style.bold) out += 'B';
    if (word.style.underline) out += 'U';
    if (word.style.reverse) out += 'R';
    out += colour(word.style.color, false) + "," + colour(word.style.back, true);
    return out;
}

inline std::vector<std::string> describeWords(const Tchattext& view) {
    std::vector<std::string> out;
    for (const tword& word : view.words())
        out.push_back(describeWord(view, word));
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
