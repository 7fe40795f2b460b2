#include "core/chat/conversation_log.h"

#include <algorithm>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/ports/clock.h"

namespace nalvo {

namespace fs = std::filesystem;

namespace {
const std::string kRule(55, '-');
}  // namespace

ConversationLog::ConversationLog(Clock& clock, StatusLine& status, fs::path programFolder)
    : m_clock(clock), m_status(status), m_programFolder(std::move(programFolder)) {}

ConversationLog::~ConversationLog() = default;

std::string ConversationLog::safeFileName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    if (safe.find_first_not_of('.') == std::string::npos)
        safe = std::string(std::max<std::size_t>(safe.size(), 1), '_');
    return safe;
}

// Channel and nick names compare without regard to case, so "#A" and "#a" share one log
// (as they would on a case-blind file system): an existing file of either case is reused.
fs::path ConversationLog::pathFor(const std::string& name) const {
    const fs::path folder = m_programFolder / "logs";
    const std::string file = safeFileName(name) + ".txt";
    std::error_code error;
    if (fs::exists(folder / file, error)) return folder / file;
    const std::string wanted = toLowerAscii(file);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (toLowerAscii(it->path().filename().string()) == wanted) return it->path();
    return folder / file;
}

std::string ConversationLog::stamp() const {
    const LocalDateTime now = m_clock.localNow();
    return m_clock.shortDate(now) + " at " + m_clock.longTime(now);
}

bool ConversationLog::start(Kind kind, const std::string& name) {
    if (m_logging) return true;
    std::error_code ignored;
    fs::create_directories(m_programFolder / "logs", ignored);
    const fs::path path = pathFor(name);
    m_logPath = path.string();
    m_file.clear();
    m_file.open(path, std::ios::binary | std::ios::app);
    if (!m_file) {
        m_status.add("Can't create a LogFile.");
        return false;
    }
    m_logging = true;
    switch (kind) {
        case Kind::Channel:
            write("Logging Started for Channel " + name + " at " + stamp());
            break;
        case Kind::PrivateChat:
            write("Logging Started for Private Chat with " + name + " at " + stamp());
            break;
        case Kind::DccChat:
            write("Logging Started for DCC Chat with " + name + " at " + stamp());
            break;
    }
    write(kRule);
    if (!m_logging) {
        m_status.add("Can't create a LogFile.");
        return false;
    }
    switch (kind) {
        case Kind::Channel:
            m_status.add("Now Logging " + name + " as " + m_logPath);
            break;
        case Kind::PrivateChat:
            m_status.add("Now Logging Private Chat with " + name + " as " + m_logPath);
            break;
        case Kind::DccChat:
            m_status.add("Now Logging DCC Chat with " + name + " as " + m_logPath);
            break;
    }
    return true;
}

void ConversationLog::stop() {
    if (!m_logging) return;
    m_file << kRule << '\n' << "Log Terminated. " << stamp() << "\n\n";
    m_file.flush();
    m_status.add("Logging Terminated. (" + m_logPath + ")");
    m_logging = false;
    m_file.close();
}

void ConversationLog::write(std::string_view line) {
    if (!m_logging) return;
    m_file << line << '\n';
    m_file.flush();
    if (m_file) return;
    m_logging = false;
    m_file.close();
}

}  // namespace nalvo
