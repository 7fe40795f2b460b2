#include "core/common/case_mapping.h"

#include <algorithm>

namespace nalvo {

char foldCase(CaseMapping mapping, char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (mapping == CaseMapping::Ascii) return c;
    switch (c) {
        case '[':
            return '{';
        case ']':
            return '}';
        case '\\':
            return '|';
        case '~':
            return mapping == CaseMapping::Rfc1459 ? '^' : c;
        default:
            return c;
    }
}

std::string foldCase(CaseMapping mapping, std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = foldCase(mapping, c);
    return out;
}

bool equalFolded(CaseMapping mapping, std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareFolded(mapping, a, b) == 0;
}

int compareFolded(CaseMapping mapping, std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(foldCase(mapping, a[i]));
        const auto y = static_cast<unsigned char>(foldCase(mapping, b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace nalvo
