#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nalvo::test {

/// Bytes that look like a binary file (every value, no repeating runs), the same for a seed
/// every time: a transfer that drops, doubles or reorders a block does not match.
inline std::string bytePattern(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace nalvo::test
