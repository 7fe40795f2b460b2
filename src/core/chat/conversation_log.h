#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/settings/append_file.h"

namespace nalvo {

class Clock;
class StatusLine;

/// The log file of one conversation, "logs/<name>.txt" below the program folder, appended to
/// each time the conversation is logged. Failures never stop the conversation: a file that
/// cannot be opened or written is reported once on the status line, and logging goes off.
class ConversationLog {
  public:
    enum class Kind { Channel, PrivateChat, DccChat };

    ConversationLog(Clock& clock, StatusLine& status, std::filesystem::path programFolder);
    ~ConversationLog();
    ConversationLog(const ConversationLog&) = delete;
    ConversationLog& operator=(const ConversationLog&) = delete;

    /// A file name made from a channel or nick name that stays inside the logs folder: path
    /// separators, control characters and NUL become "_", and so does a name that is empty or
    /// only dots.
    static std::string safeFileName(std::string_view name);

    /// Opens (or creates) the log of name, writes the header and posts "Now Logging ...".
    /// Posts "Can't create a LogFile." when the file cannot be opened or the header written.
    void start(Kind kind, const std::string& name);
    /// The conversation belongs to a network other than the first: its log goes to a folder
    /// of that network's own below the logs folder (named as safeFileName makes it), so the
    /// same channel on two networks keeps two logs. The first network's logs stay where they
    /// always were. Takes effect at the next start.
    void setNetworkFolder(const std::string& network) {
        m_networkFolder = network.empty() ? std::string() : safeFileName(network);
    }
    /// Writes the footer, posts "Logging Terminated. (...)" and closes the file; a footer that
    /// cannot be written is not reported, the log ends all the same.
    void stop();
    /// Writes one line; a failed write switches logging off and says so on the status line.
    void write(std::string_view line);

    bool isLogging() const { return m_logging; }
    /// The full path of the file in use, for messages; empty before the first start.
    const std::string& logPath() const { return m_logPath; }

  private:
    std::filesystem::path folder() const;
    std::filesystem::path pathFor(const std::string& name) const;
    std::string stamp() const;
    Result writeHeader(Kind kind, const std::string& name);

    Clock& m_clock;
    StatusLine& m_status;
    std::filesystem::path m_programFolder;
    bool m_logging = false;
    std::string m_name;  // as given to start, for messages
    std::string m_networkFolder;
    std::string m_logPath;
    AppendFile m_file;
};

}  // namespace nalvo
