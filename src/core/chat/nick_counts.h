#pragma once

#include <cstddef>
#include <string>

namespace nalvo {

class NickList;

/// How many users a channel has, by the group their highest rank falls in.
struct NickCounts {
    std::size_t users = 0;
    std::size_t operators = 0;
    std::size_t voiced = 0;
    std::size_t others = 0;  ///< neither, or a rank the server did not name

    bool operator==(const NickCounts&) const = default;
};

NickCounts countNicks(const NickList& list);

/// The counts as the channel's summary and the nick list's header say them:
/// "4 users: 1 op, 0 voiced, 3 others".
std::string nickCountsText(const NickCounts& counts);

}  // namespace nalvo
