#include "core/common/name_match.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {
namespace {

bool isWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

bool startsWord(std::string_view name, std::size_t at) {
    return at == 0 || !isWordCharacter(name[at - 1]);
}

// Whether the typed letters stand in the name in order as pieces that each start a word
// ("snl" in "show nick list", "tist" in "time stamps"): letters strewn inside words would match
// nearly every long name.
class WordPieces {
  public:
    WordPieces(std::string_view name, std::string_view typed)
        : m_name(name), m_typed(typed), m_tried((typed.size() + 1) * (name.size() + 1) * 2, 0) {}

    bool found() { return from(0, 0, false); }

  private:
    // Matches typed[letter..] from name[at..]; `joined` lets the next letter go at `at` itself,
    // inside the word, right after the letter before it.
    bool from(std::size_t letter, std::size_t at, bool joined) {
        if (letter == m_typed.size()) return true;
        char& tried = m_tried[((letter * (m_name.size() + 1)) + at) * 2 + (joined ? 1 : 0)];
        if (tried) return false;
        tried = 1;
        for (std::size_t k = at; k < m_name.size(); ++k) {
            if (m_name[k] != m_typed[letter]) continue;
            if (!(startsWord(m_name, k) || (joined && k == at))) continue;
            if (from(letter + 1, k + 1, true)) return true;
        }
        return false;
    }

    std::string_view m_name;
    std::string_view m_typed;
    std::vector<char> m_tried;  // states already known to fail
};

}  // namespace

NameMatch matchName(std::string_view name, std::string_view typed) {
    const std::string lowerName = toLowerAscii(name);
    const std::string lowerTyped = toLowerAscii(trimBlanks(typed));
    if (lowerTyped.empty()) return NameMatch::Start;
    if (lowerName == lowerTyped) return NameMatch::Whole;
    NameMatch best = NameMatch::None;
    for (std::size_t at = lowerName.find(lowerTyped); at != std::string::npos;
         at = lowerName.find(lowerTyped, at + 1)) {
        if (at == 0) return NameMatch::Start;
        best = std::max(best, startsWord(lowerName, at) ? NameMatch::WordStart : NameMatch::Inside);
    }
    if (best == NameMatch::None && WordPieces(lowerName, lowerTyped).found())
        best = NameMatch::Scattered;
    return best;
}

std::vector<std::size_t> rankNames(const std::vector<std::string>& names, std::string_view typed) {
    std::vector<std::pair<NameMatch, std::size_t>> matched;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NameMatch match = matchName(names[i], typed);
        if (match != NameMatch::None) matched.emplace_back(match, i);
    }
    std::stable_sort(matched.begin(), matched.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> ranked;
    ranked.reserve(matched.size());
    for (const auto& entry : matched)
        ranked.push_back(entry.second);
    return ranked;
}

}  // namespace nalvo
