/*
 * Works on the settings vector it was given in place; lookups compare each line's first word
 * without regard to case, and only add fires changed.
 */
#include "core/commands/alias_list.h"

#include "core/common/text.h"

namespace nalvo {

void AliasList::setLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
}

void AliasList::add(const std::string& line) {
    m_lines.push_back(line);
    changed();
}

std::optional<std::string> AliasList::body(std::string_view name) const {
    for (const std::string& line : m_lines) {
        const std::size_t blank = line.find(' ');
        const std::string_view lineName = std::string_view(line).substr(0, blank);
        if (!equalsNoCase(lineName, name)) continue;
        // A line that is only a name has an empty body rather than none.
        if (blank == std::string::npos) return std::string();
        return line.substr(blank + 1);
    }
    return std::nullopt;
}

}  // namespace nalvo
