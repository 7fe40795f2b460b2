#pragma once

#include <cstdint>

namespace nalvo {

/// Which of the user's networks a conversation belongs to. The first network is the one a
/// client with a single connection has; the others are numbered as they are opened.
using NetworkId = std::uint32_t;
inline constexpr NetworkId kFirstNetwork = 0;

}  // namespace nalvo
