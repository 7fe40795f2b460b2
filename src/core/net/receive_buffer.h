#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The bytes received from the server and not yet taken as lines. A line ends at LF; a CR
/// right before the LF is dropped, a CR elsewhere stays part of the line. A "line" that grows
/// past kMaxLine without an LF is thrown away up to its LF, so a hostile server cannot make
/// the buffer grow without end.
class ReceiveBuffer {
  public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    void append(std::string_view bytes);
    /// The same, taking over the bytes' storage where nothing is held (no copy of a burst).
    void appendOwned(std::string&& bytes);
    /// The next complete line (possibly empty), or nothing when only a partial line remains.
    std::optional<std::string> takeLine();
    void clear();

    bool empty() const { return m_bytes.size() == m_start; }
    std::size_t size() const { return m_bytes.size() - m_start; }

  private:
    static constexpr std::size_t kKeptCapacity = 64 * 1024;

    void compact();
    void dropOverlongPartial();

    std::string m_bytes;
    std::size_t m_start = 0;    // bytes before this offset were already taken
    bool m_discarding = false;  // dropping the rest of an overlong line
};

}  // namespace nalvo
