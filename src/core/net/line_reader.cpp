/*
 * Drives line handling for one connection: received bytes collect in the receive buffer, and the
 * batch loop calls handleNextLine repeatedly, which takes one line, dispatches it, and reports
 * whether more lines remain.
 */
#include "core/net/line_reader.h"

#include <utility>

namespace nalvo {

LineReader::LineReader(TimerFactory& timers, const Clock& clock,
                       std::function<void(const std::string&)> dispatch, BatchLimits limits)
    : m_dispatch(std::move(dispatch)),
      m_loop(
          timers, clock, [this] { return handleNextLine(); }, limits) {}

void LineReader::finish(std::function<void()> then) {
    if (!m_loop.busy()) {
        then();
        return;
    }
    m_onFinished = std::move(then);
}

void LineReader::reset() {
    m_buffer.clear();
    m_onFinished = nullptr;
    m_loop.cancel();
}

bool LineReader::handleNextLine() {
    std::optional<std::string> line = m_buffer.takeLine();
    if (!line) {
        // The finish callback is cleared as it is taken, so it runs at most once and a later empty
        // buffer does not call it again.
        if (m_onFinished) std::exchange(m_onFinished, nullptr)();
        return false;
    }
    if (!line->empty()) m_dispatch(*line);
    return true;
}

}  // namespace nalvo
