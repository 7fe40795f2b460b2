#include "core/scripts/script_lists.h"

#include "core/common/text.h"

namespace nalvo {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::vector<std::string> readCommaList(std::string_view list) {
    std::vector<std::string> items;
    for (std::size_t comma = list.find(','); comma != std::string_view::npos;
         comma = list.find(',')) {
        items.emplace_back(list.substr(0, comma));
        list.remove_prefix(comma + 1);
    }
    return items;
}

std::string writeCommaList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items)
        list += item + ',';
    return list;
}

std::vector<std::string> readWordList(std::string_view list) {
    std::vector<std::string> words = readCommaList(list);
    const std::size_t lastComma = list.rfind(',');
    const std::string_view rest =
        lastComma == std::string_view::npos ? list : list.substr(lastComma + 1);
    if (!trimBlanks(rest).empty()) words.emplace_back(rest);
    return words;
}

bool inlist(std::string_view list, std::string_view nick) {
    for (const std::string& item : readCommaList(list))
        if (equalsNoCase(item, nick)) return true;
    return false;
}

// Greedy matching with one remembered star: linear in practice, never worse than the product
// of the two lengths, and without recursion whatever the mask holds.
bool wildcardMatch(std::string_view mask, std::string_view text) {
    std::size_t m = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            starText = t;
        } else if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(text[t]))) {
            ++m;
            ++t;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool addressmatch(std::string_view list, std::string_view nick, std::string_view address) {
    const std::string whole = std::string(nick) + '!' + std::string(address);
    for (const std::string& item : readCommaList(list))
        if (!item.empty() && wildcardMatch(item, whole)) return true;
    return false;
}

}  // namespace nalvo
