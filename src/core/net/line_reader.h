#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/net/receive_buffer.h"

namespace nalvo {

class EventLoop;

/// Turns the bytes of the IRC connection into lines and hands each one on, letting pending
/// events run between lines so a burst of thousands of lines keeps the window alive. Bytes
/// that arrive while the loop runs are appended and taken by the running loop, in order.
///
/// reset() ends a connection's stream for good: a loop that is running (the teardown may
/// come from a handler or from an event let in between two lines) hands on no further line,
/// and bytes received afterwards belong to the next connection.
class LineReader {
  public:
    LineReader(EventLoop& eventLoop, std::function<void(const std::string&)> dispatch);

    /// Appends received bytes and takes every complete line (unless the loop already runs).
    void receive(std::string_view bytes);
    /// The peer closed the stream: then runs once the lines already received are handled
    /// (at once when the loop is not running), unless the stream is reset first.
    void finish(std::function<void()> then);
    /// Forgets the partial line and every line not yet handled; a running loop stops.
    void reset();
    bool processing() const { return m_processing; }

  private:
    void ProcessReceiveBuffer();

    EventLoop& m_eventLoop;
    std::function<void(const std::string&)> m_dispatch;
    ReceiveBuffer m_buffer;
    std::function<void()> m_onFinished;
    std::uint64_t m_stream = 0;  // bumped by reset(): a loop of an older stream stops
    bool m_processing = false;
};

}  // namespace nalvo
