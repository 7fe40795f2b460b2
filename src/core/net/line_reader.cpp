#include "core/net/line_reader.h"

#include <utility>

#include "core/ports/event_loop.h"

namespace nalvo {

LineReader::LineReader(EventLoop& eventLoop, std::function<void(const std::string&)> dispatch)
    : m_eventLoop(eventLoop), m_dispatch(std::move(dispatch)) {}

void LineReader::receive(std::string_view bytes) {
    m_buffer.append(bytes);
    if (!m_processing) ProcessReceiveBuffer();
}

void LineReader::finish(std::function<void()> then) {
    if (!m_processing) {
        then();
        return;
    }
    m_onFinished = std::move(then);
}

void LineReader::reset() {
    m_buffer.clear();
    m_onFinished = nullptr;
    ++m_stream;
    // The abandoned loop unwinds by itself; the next stream's bytes start a loop of their own.
    m_processing = false;
}

void LineReader::ProcessReceiveBuffer() {
    const std::uint64_t stream = m_stream;
    m_processing = true;
    while (std::optional<std::string> line = m_buffer.takeLine()) {
        if (!line->empty()) m_dispatch(*line);
        if (stream != m_stream) return;
        m_eventLoop.processPendingEvents();
        if (stream != m_stream) return;
    }
    m_processing = false;
    if (m_onFinished) std::exchange(m_onFinished, nullptr)();
}

}  // namespace nalvo
