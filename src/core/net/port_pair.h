#pragma once

#include <cstdint>

namespace nalvo {

/// The two ends of one TCP connection by port: this machine's end and the far side's.
struct PortPair {
    std::uint16_t local = 0;
    std::uint16_t remote = 0;

    bool operator==(const PortPair&) const = default;
};

}  // namespace nalvo
