/*
 * Finds the words of a typed line worth spell checking and asks a dictionary about them.
 * checkedWords walks the line token by token and steps over colour and style codes. It drops
 * commands, channel names, addresses and nicks, then addWords cuts what is left into letter runs.
 * SpellCheck holds the speller it opened from the dictionaries for the chosen language and opens
 * it again on reload. It fires changed when the speller or its word list changes.
 */
#include "core/chat/spell_check.h"

#include <algorithm>

#include "core/chat/mirc_codes.h"
#include "core/common/text.h"
#include "core/settings/desktop_settings.h"

namespace nalvo {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Any byte of 0x80 or above counts, so every byte of a UTF-8 sequence stays inside a word. Digits
// count too, so that a word holding a digit is dropped whole below.
bool isLetterByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c);
}

// How many bytes at `at` belong to a colour or style code (the code and its numbers).
std::size_t codeLength(std::string_view line, std::size_t at) {
    const char code = line[at];
    std::size_t end = at + 1;
    const auto take = [&](auto accepts, std::size_t most) {
        for (std::size_t n = 0; n < most && end < line.size() && accepts(line[end]); ++n)
            ++end;
    };
    if (code == mirc::kColour) {
        take(isDigit, 2);
        // A comma joins the code only when a digit follows it. After the colour code, "4,12" gives
        // a length of 5, while in "4,x" the comma stays text.
        if (end + 1 < line.size() && line[end] == ',' && isDigit(line[end + 1])) {
            ++end;
            take(isDigit, 2);
        }
    } else if (code == mirc::kHexColour) {
        take(isHex, 6);
        if (end + 1 < line.size() && line[end] == ',' && isHex(line[end + 1])) {
            ++end;
            take(isHex, 6);
        }
    }
    // Any other code is one byte long, so the caller's loop always moves on.
    return end - at;
}

bool isAddress(std::string_view token) {
    return token.find("://") != std::string_view::npos || token.starts_with("www.") ||
           token.find('@') != std::string_view::npos;
}

bool isNick(std::string_view token, const std::vector<std::string>& nicks) {
    // "bob:", "(bob)" and "bob's" name bob too.
    const std::size_t start = token.find_first_not_of("(\"'<@+%");
    if (start == std::string_view::npos) return false;
    token.remove_prefix(start);
    // The "'s" is taken off before the trailing punctuation, so "@bob's" and "bob:" both come down
    // to "bob".
    if (token.ends_with("'s")) token.remove_suffix(2);
    while (!token.empty() &&
           std::string_view(":,.;!?)\"'>").find(token.back()) != std::string_view::npos)
        token.remove_suffix(1);
    return std::any_of(nicks.begin(), nicks.end(),
                       [&](const std::string& nick) { return equalsNoCase(nick, token); });
}

// The words of one blank-free token that begins at `offset` of the line.
void addWords(std::string_view token, std::size_t offset, std::vector<TextRange>& words) {
    std::size_t i = 0;
    while (i < token.size()) {
        if (!isLetterByte(token[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool digits = false;
        while (end < token.size()) {
            if (isLetterByte(token[end])) {
                digits = digits || isDigit(token[end]);
                ++end;
            } else if (token[end] == '\'' && end + 1 < token.size() &&
                       isLetterByte(token[end + 1])) {
                // An apostrophe joins the run only when a letter byte follows it. "don't" is one
                // word, while the apostrophe of "dogs'" is left out.
                ++end;
            } else {
                break;
            }
        }
        // A run holding a digit is dropped whole: "mp3" gives no word at all, not "mp".
        if (!digits) words.push_back({offset + i, end - i});
        i = end;
    }
}

}  // namespace

std::vector<TextRange> checkedWords(std::string_view line, const std::vector<std::string>& nicks) {
    std::vector<TextRange> words;
    std::size_t i = 0;
    bool first = true;
    while (i < line.size()) {
        if (static_cast<unsigned char>(line[i]) <= ' ') {
            // A space moves on one byte. Any other byte up to the space is taken as a code and
            // skipped together with its numbers.
            i += line[i] == ' ' ? 1 : codeLength(line, i);
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && static_cast<unsigned char>(line[end]) > ' ')
            ++end;
        const std::string_view token = line.substr(i, end - i);
        // Only the first token can be a command: in "/me waves" the command is skipped and "waves"
        // is checked. A channel name is skipped wherever it stands.
        const bool command = first && token.front() == '/';
        const bool channel = token.front() == '#' || token.front() == '&';
        if (!command && !channel && !isAddress(token) && !isNick(token, nicks))
            addWords(token, i, words);
        first = false;
        i = end;
    }
    return words;
}

SpellCheck::SpellCheck(Parts parts) : m_parts(parts) {}

void SpellCheck::setLocaleLanguage(std::string language) {
    m_localeLanguage = std::move(language);
    reload();
}

std::string SpellCheck::language() const {
    return m_parts.settings.spellLanguage.empty() ? m_localeLanguage
                                                  : m_parts.settings.spellLanguage;
}

void SpellCheck::reload() {
    Speller* speller = nullptr;
    // Nothing is opened without dictionaries or while checking is switched off in the settings.
    // The pointer is only kept here and is never deleted here.
    if (m_parts.dictionaries && m_parts.settings.spellCheck)
        speller = m_parts.dictionaries->open(language());
    // changed fires only when the speller really differs, so a reload that opens the same one
    // leaves the shown lines alone.
    if (speller == m_speller) return;
    m_speller = speller;
    changed();
}

std::string SpellCheck::problem() const {
    if (m_speller) return {};
    // The reasons are tried in order: switched off, a problem the dictionaries report, no
    // dictionaries at all, and last no dictionary for the language.
    if (!m_parts.settings.spellCheck) return "Spell checking is switched off.";
    std::string why = m_parts.dictionaries ? m_parts.dictionaries->problem() : "";
    if (!m_parts.dictionaries || !why.empty())
        return "Spell checking is not available: " +
               (why.empty() ? std::string("no spelling library") : why) + ".";
    return "Spell checking is not available: there is no dictionary for " + language() + ".";
}

std::vector<std::string> SpellCheck::languages() const {
    return m_parts.dictionaries ? m_parts.dictionaries->languages() : std::vector<std::string>{};
}

std::vector<TextRange> SpellCheck::misspelt(std::string_view line,
                                            const std::vector<std::string>& nicks) const {
    std::vector<TextRange> wrong;
    if (!m_speller) return wrong;
    for (const TextRange& word : checkedWords(line, nicks))
        if (!m_speller->correct(line.substr(word.start, word.length))) wrong.push_back(word);
    return wrong;
}

std::vector<std::string> SpellCheck::suggestions(std::string_view word) const {
    return m_speller ? m_speller->suggestions(word) : std::vector<std::string>{};
}

void SpellCheck::addWord(std::string_view word) {
    if (!m_speller) return;
    m_speller->addWord(word);
    // Firing changed lets the shown lines be checked again, so the added word loses its mark.
    changed();
}

}  // namespace nalvo
