/*
 * Decides whether a line names the user. Codes are stripped, and both the line and each candidate
 * word are folded with the server's mapping or plain ASCII lower case. Each word is then searched
 * for as a whole word. isHighlight tries the nick first, then each highlight word in turn.
 */
#include "core/chat/highlight_match.h"

#include "core/chat/mirc_codes.h"
#include "core/common/text.h"

namespace nalvo {
namespace {

// Letters, digits and the special characters nicknames may hold; bytes of UTF-8 sequences
// count as letters, so a nick followed by an accented letter is a longer word.
bool isNickCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("[]\\`_^{|}-").find(c) != std::string_view::npos;
}

std::string folded(std::string_view text, const CaseFold& fold) {
    return fold ? fold(text) : toLowerAscii(text);
}

bool containsWord(std::string_view haystack, std::string_view needle) {
    if (needle.empty()) return false;
    for (std::size_t at = haystack.find(needle); at != std::string_view::npos;
         at = haystack.find(needle, at + 1)) {
        const std::size_t end = at + needle.size();
        // A side needs a boundary only when the needle's own end there is a nick character, so
        // "@bob" matches in "x@bob". Searching "alice" in "malice alice:" fails at 1, after 'm',
        // and succeeds at 7, between a blank and ':'.
        const bool startsWord =
            at == 0 || !isNickCharacter(haystack[at - 1]) || !isNickCharacter(needle.front());
        const bool endsWord = end == haystack.size() || !isNickCharacter(haystack[end]) ||
                              !isNickCharacter(needle.back());
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

bool mentionsWord(std::string_view text, std::string_view word, const CaseFold& fold) {
    word = trimBlanks(word);
    if (word.empty()) return false;
    return containsWord(folded(stripCodes(text), fold), folded(word, fold));
}

bool isHighlight(std::string_view text, std::string_view nick, std::string_view words,
                 const CaseFold& fold) {
    const std::string plain = folded(stripCodes(text), fold);
    if (!trimBlanks(nick).empty() && containsWord(plain, folded(trimBlanks(nick), fold)))
        return true;
    while (!words.empty()) {
        // Words split at blanks, commas or tabs. Doubled separators give empty parts, which are
        // skipped, and the last word ends the loop.
        const std::size_t blank = words.find_first_of(" ,\t");
        const std::string_view word = words.substr(0, blank);
        if (!word.empty() && containsWord(plain, folded(word, fold))) return true;
        if (blank == std::string_view::npos) break;
        words.remove_prefix(blank + 1);
    }
    return false;
}

}  // namespace nalvo
