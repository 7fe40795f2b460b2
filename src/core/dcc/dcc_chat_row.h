#pragma once

#include <cstdint>
#include <string>

namespace nalvo {

/// One chat as the "DCC Chat" page lists it.
struct DccChatRow {
    std::string nick;
    /// Where the chat runs: the other user's address, or the port listened on.
    std::string where;
    std::string state;
    /// The chat's conversation; 0 while the chat is being set up.
    std::uint64_t conversation = 0;
};

}  // namespace nalvo
