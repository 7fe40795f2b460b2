/*
 * Keeps one conversation's log file. It finds the file's path below the program folder (inside a
 * network folder when one is set, reusing a file whose name differs only in ASCII case), opens it
 * through AppendFile, and writes a header, lines and a footer. Each outcome is reported on the
 * status line. write and stop do nothing unless start has succeeded, and a failed write switches
 * logging off until start is called again.
 */
#include "core/chat/conversation_log.h"

#include <algorithm>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/ports/clock.h"

namespace nalvo {

namespace fs = std::filesystem;

namespace {
// The rule of 55 dashes written under the header and above the footer.
const std::string kRule(55, '-');
}  // namespace

ConversationLog::ConversationLog(Clock& clock, StatusLine& status, fs::path programFolder)
    : m_clock(clock), m_status(status), m_programFolder(std::move(programFolder)) {}

ConversationLog::~ConversationLog() = default;

std::string ConversationLog::safeFileName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Each separator or control byte becomes one underscore, so "a/b" turns into "a_b" and the
        // length is unchanged.
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) c = '_';
    }
    if (safe.find_first_not_of('.') == std::string::npos)
        safe = std::string(std::max<std::size_t>(safe.size(), 1), '_');
    return safe;
}

// Channel and nick names compare without regard to case, so "#A" and "#a" share one log
// (as they would on a case-blind file system): an existing file of either case is reused.
fs::path ConversationLog::folder() const {
    const fs::path logs = m_programFolder / "logs";
    // Without a network folder, the logs sit directly in the "logs" folder.
    return m_networkFolder.empty() ? logs : logs / m_networkFolder;
}

fs::path ConversationLog::pathFor(const std::string& name) const {
    const fs::path logs = folder();
    const std::string file = safeFileName(name) + ".txt";
    std::error_code error;
    // An exact name is tried first, and only then is the folder scanned. An error from exists or
    // from the scan ends the search with the exact path, which start then tries to open.
    if (fs::exists(logs / file, error)) return logs / file;
    const std::string wanted = toLowerAscii(file);
    for (fs::directory_iterator it(logs, error), end; !error && it != end; it.increment(error))
        if (toLowerAscii(it->path().filename().string()) == wanted) return it->path();
    return logs / file;
}

std::string ConversationLog::stamp() const {
    const LocalDateTime now = m_clock.localNow();
    return m_clock.shortDate(now) + " at " + m_clock.longTime(now);
}

Result ConversationLog::writeHeader(Kind kind, const std::string& name) {
    std::string header;
    switch (kind) {
        case Kind::Channel:
            header = "Logging Started for Channel " + name + " at " + stamp();
            break;
        case Kind::PrivateChat:
            header = "Logging Started for Private Chat with " + name + " at " + stamp();
            break;
        case Kind::DccChat:
            header = "Logging Started for DCC Chat with " + name + " at " + stamp();
            break;
    }
    if (Result written = m_file.append(header); !written.ok()) return written;
    return m_file.append(kRule);
}

void ConversationLog::start(Kind kind, const std::string& name) {
    // A second start while logging is ignored, so one record never opens its file twice or writes
    // a second header.
    if (m_logging) return;
    if (!m_networkFolder.empty()) {
        std::error_code ignored;  // a folder that cannot be made fails the open below
        fs::create_directories(folder(), ignored);
    }
    const fs::path path = pathFor(name);
    m_logPath = path.string();
    m_name = name;
    // A header that cannot be written closes the file again, and m_logging stays false, so write
    // and stop keep doing nothing.
    if (!m_file.open(path).ok() || !writeHeader(kind, name).ok()) {
        m_file.close();
        m_status.add("Can't create a LogFile.");
        return;
    }
    m_logging = true;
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
}

void ConversationLog::stop() {
    if (!m_logging) return;
    // The log ends either way; a footer that cannot be written changes nothing for the user.
    static_cast<void>(m_file.append(kRule + "\nLog Terminated. " + stamp() + "\n"));
    m_status.add("Logging Terminated. (" + m_logPath + ")");
    m_logging = false;
    m_file.close();
}

void ConversationLog::write(std::string_view line) {
    if (!m_logging) return;
    const Result written = m_file.append(line);
    if (written.ok()) return;
    // Logging goes off at the first failed write, so the error is posted once rather than again
    // for every later line.
    m_logging = false;
    m_file.close();
    m_status.add("Can't write the log of " + m_name + " (" + written.message() + "); logging of " +
                 m_name + " is off.");
}

}  // namespace nalvo
