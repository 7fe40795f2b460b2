#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/net/receive_buffer.h"

namespace nalvo {

class EventLoop;

/// Turns the bytes of the IRC connection into lines and hands each one on, letting pending
/// events run between lines so a burst of thousands of lines keeps the window alive. Bytes
/// that arrive while the loop runs are appended and taken by the running loop, in order.
class LineReader {
  public:
    LineReader(EventLoop& eventLoop, std::function<void(const std::string&)> dispatch);

    /// Appends received bytes and takes every complete line (unless the loop already runs).
    void receive(std::string_view bytes);
    /// Forgets the partial line (teardown); a running loop ends after its current line.
    void clear();
    bool processing() const { return m_processing; }

  private:
    void ProcessReceiveBuffer();

    EventLoop& m_eventLoop;
    std::function<void(const std::string&)> m_dispatch;
    ReceiveBuffer m_buffer;
    bool m_processing = false;
};

}  // namespace nalvo
