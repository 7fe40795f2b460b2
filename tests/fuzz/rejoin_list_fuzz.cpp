// JOIN lines the user sends teach the keys to rejoin with: whatever the lines hold, the JOIN
// lines made for a reconnect are single protocol lines that name channels only once.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text.h"
#include "core/net/rejoin_list.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzRejoinList(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RejoinList list;
    std::vector<ChannelToRejoin> open;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        list.noteOutgoing(line);
        // Every second line also names a channel left open, without a key of its own.
        if (open.size() % 2 == 0 && !line.empty() && line.find_first_of(" ,\r\0") == line.npos)
            open.push_back({std::string(line), {}});
        else if (!line.empty() && line.find_first_of(" ,\r") == line.npos)
            open.push_back({std::string(line), "key"});
        start = end + 1;
    }
    list.remember(open);
    list.newConnection();
    std::set<std::string> named;
    for (const std::string& join : list.takeJoinLines()) {
        require(join.starts_with("JOIN "), "a rejoin line is a JOIN", text);
        require(join.size() <= 510, "a rejoin line fits the line limit", text);
        const std::string_view names = std::string_view(join).substr(5, join.find(' ', 5) - 5);
        std::size_t at = 0;
        while (at <= names.size()) {
            const std::size_t comma = std::min(names.find(',', at), names.size());
            require(named.insert(toLowerAscii(names.substr(at, comma - at))).second,
                    "no channel is joined twice", text);
            at = comma + 1;
        }
    }
    require(list.channels().empty(), "the list is empty once taken", text);
}

}  // namespace nalvo::fuzz
