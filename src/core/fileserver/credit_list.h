#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The visitors' byte credits of ratio mode, one "<nick>,<credit>" line each in the order they
/// last changed. Credits are 64-bit and sums stop at the largest value rather than wrap, so
/// no upload can turn a big credit into a small one.
class CreditList {
  public:
    struct Entry {
        std::string nick;
        std::uint64_t credit = 0;
        bool operator==(const Entry&) const = default;
    };

    /// The credit of nick (case ignored), when it has a line.
    std::optional<std::uint64_t> find(std::string_view nick) const;
    /// nick's line is removed and "<nick>,<credit>" appended at the end.
    void set(std::string_view nick, std::uint64_t credit);
    /// A first visit starts with this credit; a known nick keeps its own.
    void addIfMissing(std::string_view nick, std::uint64_t credit);
    const std::vector<Entry>& entries() const { return m_entries; }

    /// The lines of the credit file.
    std::string text() const;
    /// Reads the lines of a credit file up to the first empty line; nothing when any of them
    /// is not "<nick>,<decimal credit>" with a credit that fits in 64 bits.
    static std::optional<CreditList> parse(std::string_view text);

  private:
    std::vector<Entry> m_entries;
};

/// credit + ratio × size, stopping at the largest credit.
std::uint64_t creditAfterUpload(std::uint64_t credit, std::uint64_t ratio, std::uint64_t size);
/// A decimal number of bytes as the settings hold it (the start credit); 0 when it is none.
std::uint64_t creditFromText(std::string_view text);

}  // namespace nalvo
