#include "core/dcc/byte_units.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace nalvo {

namespace {

// value in the first unit, moved up while it would read 1000 or more: one decimal below
// 100, none above.
template <std::size_t N>
std::string scaled(double value, const std::array<const char*, N>& units) {
    std::size_t unit = 0;
    while (unit + 1 < units.size() && value >= 999.5) {
        value /= 1000.0;
        ++unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, value < 99.95 ? "%.1f %s" : "%.0f %s", value, units[unit]);
    return text;
}

}  // namespace

std::string readableBytes(std::uint64_t bytes) {
    if (bytes < 1000) return std::to_string(bytes) + " B";
    static constexpr std::array<const char*, 4> kUnits = {"KB", "MB", "GB", "TB"};
    return scaled(static_cast<double>(bytes) / 1000.0, kUnits);
}

std::string readableBytes(const std::string& bytes) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (bytes.empty() || error != std::errc() || end != bytes.data() + bytes.size()) return bytes;
    return readableBytes(value);
}

std::string readableRate(double kilobytesPerSecond) {
    static constexpr std::array<const char*, 3> kUnits = {"KB/s", "MB/s", "GB/s"};
    return scaled(kilobytesPerSecond, kUnits);
}

}  // namespace nalvo
