#include "core/net/line_reader.h"

#include "core/ports/event_loop.h"

namespace nalvo {

LineReader::LineReader(EventLoop& eventLoop, std::function<void(const std::string&)> dispatch)
    : m_eventLoop(eventLoop), m_dispatch(std::move(dispatch)) {}

void LineReader::receive(std::string_view bytes) {
    m_buffer.append(bytes);
    if (!m_processing) ProcessReceiveBuffer();
}

void LineReader::clear() {
    m_buffer.clear();
}

void LineReader::ProcessReceiveBuffer() {
    m_processing = true;
    while (std::optional<std::string> line = m_buffer.takeLine()) {
        if (!line->empty()) m_dispatch(*line);
        m_eventLoop.processPendingEvents();
    }
    m_processing = false;
}

}  // namespace nalvo
