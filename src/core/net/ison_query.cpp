#include "core/net/ison_query.h"

#include "core/common/text.h"

namespace nalvo {

std::optional<std::string> isonLine(std::string_view notifies) {
    std::string line;
    std::size_t start = 0;
    while (start <= notifies.size()) {
        std::size_t comma = notifies.find(',', start);
        if (comma == std::string_view::npos) comma = notifies.size();
        // A blank piece would leave two blanks in a row: the server would read an empty nick.
        const std::string_view nick = trimBlanks(notifies.substr(start, comma - start));
        if (!nick.empty()) line += (line.empty() ? "ISON " : " ") + std::string(nick);
        start = comma + 1;
    }
    if (line.empty()) return std::nullopt;
    return line;
}

}  // namespace nalvo
