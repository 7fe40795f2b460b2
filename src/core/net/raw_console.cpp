#include "core/net/raw_console.h"

#include <algorithm>

#include "core/chat/status_line.h"
#include "core/chat/utf8.h"
#include "core/common/delimiters.h"
#include "core/common/program_info.h"
#include "core/common/text.h"
#include "core/ports/clock.h"

namespace nalvo {

namespace {
const std::string kRule(55, '-');

// The first `limit` characters of the text, never ending inside a UTF-8 sequence.
std::string_view firstCharacters(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < limit; ++count)
        end += utf8CharLength(text, end);
    return text.substr(0, std::min(end, text.size()));
}

}  // namespace

RawConsole::RawConsole(Clock& clock, StatusLine& status, std::filesystem::path programFolder)
    : m_clock(clock), m_status(status), m_programFolder(std::move(programFolder)) {}

RawConsole::~RawConsole() = default;

void RawConsole::RawConsoleWrite(const std::string& line, Direction direction) {
    writeLog(line);
    if (!m_show) return;
    m_view.push_back({line, direction == Direction::User});
    if (m_view.size() > kViewLimit) m_view.pop_front();
    lineAdded(m_view.back());
}

void RawConsole::clearView() {
    m_view.clear();
    viewCleared();
}

std::optional<std::string> RawConsole::submitInput(const std::string& input) {
    std::string line = trimmed(firstCharacters(input, kMaxInput));
    if (line.empty()) return std::nullopt;
    if (m_history.size() >= kHistoryLimit) m_history.pop_front();
    m_history.push_back(line);
    m_cursor = static_cast<int>(m_history.size()) - 1;
    std::replace(line.begin(), line.end(), '|', kCtcp);
    return line;
}

std::optional<std::string> RawConsole::historyUp() {
    if (m_cursor < 0 || m_history.empty()) return std::nullopt;
    // Past the oldest entry the cursor goes to -1: further Ups change nothing, and the next
    // Down shows the oldest entry again.
    return m_history[static_cast<std::size_t>(m_cursor--)];
}

std::string RawConsole::historyDown() {
    const int last = static_cast<int>(m_history.size()) - 1;
    if (m_cursor >= last) return {};
    ++m_cursor;
    return m_history[static_cast<std::size_t>(m_cursor)];
}

std::filesystem::path RawConsole::logPath() const {
    return m_programFolder / "logs" / "Nalvoraw.txt";
}

std::string RawConsole::stamp() const {
    const LocalDateTime now = m_clock.localNow();
    return m_clock.shortDate(now) + " at " + m_clock.longTime(now);
}

void RawConsole::startLogging() {
    if (m_logging) return;
    if (!m_log.open(logPath()).ok()) {
        m_status.add("Can't open the Raw Log (" + logPath().string() + ").");
        return;
    }
    m_logging = true;
    writeLog(std::string(kProgramCaption) + " Raw Data Facility");
    writeLog("Raw Logging Started " + stamp());
    writeLog(kRule);
    if (!m_logging) return;
    m_status.add("Raw Logging Enabled.");
    loggingChanged(true);
}

void RawConsole::stopLogging(bool byShutdown) {
    if (!m_logging) return;
    writeLog(kRule);
    writeLog(std::string("Raw Logging Terminated ") + (byShutdown ? "by Shutdown " : "") + stamp());
    writeLog("");
    if (!m_logging) return;  // a footer that could not be written was reported already
    m_logging = false;
    m_log.close();
    m_status.add("Raw Logging Disabled. (" + logPath().string() + ")");
    loggingChanged(false);
}

void RawConsole::writeLog(const std::string& line) {
    if (!m_logging || m_log.append(line).ok()) return;
    // A log that cannot be written switches itself off; the connection goes on.
    m_logging = false;
    m_log.close();
    m_status.add("Raw Logging Disabled: can't write to " + logPath().string() + ".");
    loggingChanged(false);
}

}  // namespace nalvo
