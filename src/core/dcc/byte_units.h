#pragma once

#include <cstdint>
#include <string>

namespace nalvo {

/// A byte count in its largest decimal unit (B, KB, MB, GB, TB) with about three figures:
/// "999 B", "1.5 KB", "250 KB", "10.7 GB".
std::string readableBytes(std::uint64_t bytes);
/// The same for a decimal byte count given as text; any other text ("---") is returned as it
/// stands.
std::string readableBytes(const std::string& bytes);
/// A rate given in kilobytes (1000 bytes) per second, in KB/s, MB/s or GB/s: "12.3 KB/s",
/// "340 MB/s".
std::string readableRate(double kilobytesPerSecond);

}  // namespace nalvo
