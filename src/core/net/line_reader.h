#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/common/batch_loop.h"
#include "core/net/receive_buffer.h"

namespace nalvo {

/// Turns the bytes of the IRC connection into lines and hands each one on. A burst of
/// thousands of lines is handled in bounded batches, each its own turn of the event loop, so
/// the window stays alive and no handler runs inside another. Bytes that arrive meanwhile
/// are appended and handled after the lines before them, in order.
///
/// reset() ends a connection's stream for good: a batch that is running (the teardown may
/// come from a handler) hands on no further line, and bytes received afterwards belong to the
/// next connection.
class LineReader {
  public:
    LineReader(TimerFactory& timers, const Clock& clock,
               std::function<void(const std::string&)> dispatch, BatchLimits limits = {});

    /// Appends received bytes; their lines are handled now, or after the lines still waiting.
    void receive(std::string bytes) {
        m_buffer.appendOwned(std::move(bytes));
        m_loop.run();
    }
    /// The peer closed the stream: then runs once the lines already received are handled
    /// (at once when none waits), unless the stream is reset first.
    void finish(std::function<void()> then);
    /// Forgets the partial line and every line not yet handled; a running batch stops.
    void reset();
    /// Lines received are still being handled.
    bool processing() const { return m_loop.busy(); }

  private:
    bool handleNextLine();

    std::function<void(const std::string&)> m_dispatch;
    ReceiveBuffer m_buffer;
    std::function<void()> m_onFinished;
    BatchLoop m_loop;
};

}  // namespace nalvo
