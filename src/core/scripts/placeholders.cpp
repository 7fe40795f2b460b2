#include "core/scripts/placeholders.h"

#include <array>
#include <utility>

#include "core/chat/mirc_codes.h"
#include "core/common/command_text.h"

namespace nalvo {

std::string expandplaceholders(std::string_view text, const PlaceholderValues& values) {
    const std::string expanded = expandCodeEscapes(text);
    const std::array<std::pair<std::string_view, std::string_view>, 4> names = {{
        {"<nick>", values.nick},
        {"<yournick>", values.yournick},
        {"<channel>", values.channel},
        {"<word>", values.word},
    }};
    std::string result;
    std::string_view rest = expanded;
    while (!rest.empty() && result.size() < kMaxExpandedBytes) {
        bool replaced = false;
        if (rest.front() == '<')
            for (const auto& [name, value] : names)
                if (rest.starts_with(name)) {
                    result += value;
                    rest.remove_prefix(name.size());
                    replaced = true;
                    break;
                }
        if (!replaced) {
            result += rest.front();
            rest.remove_prefix(1);
        }
    }
    if (result.size() > kMaxExpandedBytes) result.resize(kMaxExpandedBytes);
    return result;
}

std::optional<PlaceholderFill> unfitPlaceholder(std::string_view text,
                                                const PlaceholderValues& values) {
    const std::array<std::pair<PlaceholderFill, bool>, 4> fills = {{
        {{"<nick>", values.nick}, true},
        {{"<yournick>", values.yournick}, true},
        {{"<channel>", values.channel}, true},
        {{"<word>", values.word}, false},  // the user's own words may be several
    }};
    for (const auto& [fill, oneWord] : fills) {
        if (text.find(fill.name) == std::string_view::npos) continue;
        const std::string_view value = fill.value;
        if (value.empty() || !isInertInCommand(value)) return fill;
        if (oneWord && (value.find(' ') != std::string_view::npos || value.starts_with(':')))
            return fill;
    }
    return std::nullopt;
}

}  // namespace nalvo
