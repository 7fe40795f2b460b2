#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nalvo::fuzz {

/// Reads a fuzzer's bytes as small records. Every read succeeds: past the end it gives zeros
/// and empty text, so any input is a valid program for a target.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : m_bytes(reinterpret_cast<const char*>(data), size) {}
    explicit FuzzInput(std::string_view bytes) : m_bytes(bytes) {}

    bool empty() const { return m_bytes.empty(); }
    std::size_t size() const { return m_bytes.size(); }

    std::uint8_t byte() {
        if (m_bytes.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(m_bytes.front());
        m_bytes.remove_prefix(1);
        return value;
    }
    bool flag() { return byte() & 1; }
    /// A number in [0, limit) from one byte (two when the limit needs them).
    unsigned number(unsigned limit) {
        if (limit == 0) return 0;
        unsigned value = byte();
        if (limit > 256) value = value << 8 | byte();
        return value % limit;
    }
    /// The bytes up to the next LF (which is consumed) or the end.
    std::string_view line() {
        const std::size_t end = m_bytes.find('\n');
        const std::string_view taken = m_bytes.substr(0, end);
        m_bytes.remove_prefix(end == std::string_view::npos ? m_bytes.size() : end + 1);
        return taken;
    }
    /// At most count bytes.
    std::string_view take(std::size_t count) {
        const std::string_view taken = m_bytes.substr(0, count);
        m_bytes.remove_prefix(taken.size());
        return taken;
    }
    std::string_view rest() { return take(m_bytes.size()); }

  private:
    std::string_view m_bytes;
};

/// The decimal number at the start of text (digits only, capped), or fallback when none.
inline long long leadingNumber(std::string_view text, long long fallback, long long cap) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return fallback;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > cap) return cap;
    }
    return value;
}

}  // namespace nalvo::fuzz
