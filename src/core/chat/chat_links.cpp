/*
 * Finds what a clicked word links to: the word is first joined with the neighbours that touch it
 * without a space, then trimmed and matched against web addresses, channels, sound files and
 * bracketed nicks, in that order. A sound link also needs the sender's nick, taken from the line's
 * first word after any time stamp words.
 */
#include "core/chat/chat_links.h"
#include "core/common/text.h"

#include <algorithm>

#include "core/chat/tchattext.h"

namespace nalvo {
namespace {

// Words keep their trailing blank and may carry control codes.
std::string_view withoutSpacing(std::string_view text) {
    // Any byte up to a space counts as blank, so control codes at either end are trimmed too.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view withoutBrackets(std::string_view text) {
    if (text.starts_with('<')) text.remove_prefix(1);
    if (text.ends_with('>')) text.remove_suffix(1);
    return text;
}

// Words of one line that touch without a space between them belong together (a word cut at
// the width limit, or split by a code).
bool joined(const Tchattext& view, int left, int right) {
    const tword& a = view.words()[left];
    const tword& b = view.words()[right];
    // A word that starts a line never joins the one before it, even when that one has no trailing
    // space.
    if (b.linestart || a.textLine != b.textLine) return false;
    const std::string_view text = view.wordText(a);
    return text.empty() || text.back() != ' ';
}

// A time stamp ("[14:05]", "14:05:59") or the blank after it: digits and punctuation only.
bool isTimestampWord(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (std::string_view("[]():.- ").find(c) == std::string_view::npos)
            return false;
    }
    // "[14:05] " has a digit and passes; a word made only of blanks passes as the gap after a
    // stamp; "[]" fails.
    return digit || trimBlanks(text).empty();
}

}  // namespace

std::string_view linkTypeName(LinkType type) {
    switch (type) {
        case LinkType::Web:
            return "web";
        case LinkType::Channel:
            return "channel";
        case LinkType::Wav:
            return "wav";
        case LinkType::Nick:
            return "nick";
        case LinkType::None:
            break;
    }
    return {};
}

ChatLink classifyLink(std::string_view text, std::string_view firstWordOfLine) {
    ChatLink link;
    if (text.empty()) return link;
    if (contains(text, "www.") || contains(text, "http://") || contains(text, "https://") ||
        contains(text, "ftp://") || contains(text, "irc://") || contains(text, "ircs://")) {
        link.type = LinkType::Web;
        link.target = text;
    } else if (text.starts_with('#') || text.starts_with("@#") || text.starts_with("+#")) {
        link.type = LinkType::Channel;
        // "@#room" and "+#room" target "#room", dropping the mode sign.
        link.target = text.starts_with('#') ? text : text.substr(1);
    } else if (const std::string lower = toLowerAscii(text);
               contains(lower, ".wav") || contains(lower, ".mid") || contains(lower, ".mp2") ||
               contains(lower, ".mp3")) {
        // For the line "[14:05] <Quill> hi.wav", the first word is "<Quill> ", which yields
        // "Quill" and the target "Quill", 0x01, "hi.wav".
        const std::string_view nick = withoutBrackets(withoutSpacing(firstWordOfLine));
        if (nick.empty()) return link;
        link.type = LinkType::Wav;
        link.target = std::string(nick) + '\x01' + std::string(text);
    } else if (text.size() > 2 && text.starts_with('<') && text.ends_with('>')) {
        link.type = LinkType::Nick;
        link.target = text.substr(1, text.size() - 2);
    }
    return link;
}

ChatLink linkAtWord(const Tchattext& view, int wordIndex) {
    const auto& words = view.words();
    if (wordIndex < 0 || wordIndex >= static_cast<int>(words.size())) return {};
    int first = wordIndex;
    while (first > 0 && joined(view, first - 1, first))
        --first;
    int last = wordIndex;
    while (last + 1 < static_cast<int>(words.size()) && joined(view, last, last + 1))
        ++last;
    std::string text;
    for (int i = first; i <= last; ++i)
        text += view.wordText(words[i]);

    int lineStart = first;
    // Walks back from the link's first word to the word that begins its line.
    while (!words[lineStart].linestart)
        --lineStart;
    // The sender's word comes after a time stamp in front of the line.
    while (lineStart + 1 < static_cast<int>(words.size()) && !words[lineStart + 1].linestart &&
           isTimestampWord(view.wordText(words[lineStart])))
        ++lineStart;
    ChatLink link = classifyLink(withoutSpacing(text), view.wordText(words[lineStart]));
    // Word bounds are set only for a real link, so a None result stays equal to a default
    // ChatLink.
    if (link.type != LinkType::None) {
        link.firstWord = first;
        link.lastWord = last;
    }
    return link;
}

}  // namespace nalvo
