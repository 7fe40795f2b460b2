#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The bytes of a DCC chat that are not yet shown. A line ends at LF, or at CR LF; everything
/// before that end is the line (a CR elsewhere stays in it). Bytes after the last LF wait for the
/// rest of their line in the next read, so a line the network splits in two is shown whole. A line
/// that grows past kMaxLine without an LF is shown as it stands, so a peer cannot make the buffer
/// grow without end.
class ChatLineBuffer {
  public:
    static constexpr std::size_t kMaxLine = 64 * 1024;

    void append(std::string_view bytes);
    /// The next complete line, or nothing while only part of a line is held.
    std::optional<std::string> takeLine();
    /// The part of a line still held (the chat ended without its LF), and the buffer is empty.
    std::string takeRest();

    bool empty() const { return m_bytes.size() == m_start; }

  private:
    std::string m_bytes;
    std::size_t m_start = 0;  // bytes before this offset were already taken
};

}  // namespace nalvo
