#include "core/scripts/placeholders.h"

#include <array>
#include <utility>

#include "core/chat/mirc_codes.h"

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

}  // namespace nalvo
