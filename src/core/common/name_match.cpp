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

bool inOrder(std::string_view name, std::string_view typed) {
    std::size_t from = 0;
    for (const char c : typed) {
        from = name.find(c, from);
        if (from == std::string_view::npos) return false;
        ++from;
    }
    return true;
}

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
    if (best == NameMatch::None && inOrder(lowerName, lowerTyped)) best = NameMatch::Scattered;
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
