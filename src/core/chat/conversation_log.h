#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace nalvo {

class Clock;
class StatusLine;

/// The log file of one conversation, "logs/<name>.txt" below the program folder, appended to
/// each time the conversation is logged. Failures never stop the conversation: a file that
/// cannot be opened is reported on the status line, a failed write ends logging silently.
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
    /// Posts "Can't create a LogFile." and returns false when the file cannot be opened.
    bool start(Kind kind, const std::string& name);
    /// Writes the footer, posts "Logging Terminated. (...)" and closes the file; errors are
    /// ignored.
    void stop();
    /// Writes one line; a failed write switches logging off without a message.
    void write(std::string_view line);

    bool isLogging() const { return m_logging; }
    /// The full path of the file in use, for messages; empty before the first start.
    const std::string& logPath() const { return m_logPath; }

  private:
    std::filesystem::path pathFor(const std::string& name) const;
    std::string stamp() const;

    Clock& m_clock;
    StatusLine& m_status;
    std::filesystem::path m_programFolder;
    bool m_logging = false;
    std::string m_logPath;
    std::ofstream m_file;
};

}  // namespace nalvo
