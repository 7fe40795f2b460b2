#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/signal.h"
#include "core/settings/append_file.h"

namespace nalvo {

class Clock;
class StatusLine;

/// One line of the raw view: what went to the server is shown bold.
struct RawViewLine {
    std::string text;
    bool sent = false;
};

/// The raw console: the protocol lines exchanged with the server, a history of raw lines the
/// user typed, and the raw log "logs/Nalvoraw.txt".
class RawConsole {
  public:
    enum class Direction { Server, User };

    static constexpr std::size_t kHistoryLimit = 99;
    /// Characters (not bytes) of raw input taken; a longer input is cut between characters.
    static constexpr std::size_t kMaxInput = 250;
    /// The view keeps this many lines; older ones scroll out for good.
    static constexpr std::size_t kViewLimit = 5000;

    RawConsole(Clock& clock, StatusLine& status, std::filesystem::path programFolder);
    ~RawConsole();

    /// A line received or sent: logged while logging is on, shown while "Show Raw Data" is on.
    void RawConsoleWrite(const std::string& line, Direction direction);

    bool showRawData() const { return m_show; }
    void setShowRawData(bool on) { m_show = on; }
    const std::deque<RawViewLine>& view() const { return m_view; }
    void clearView();

    /// Enter in the input line: the trimmed input goes into the history and comes back with
    /// every "|" turned into the CTCP byte 0x01, ready to send. Nothing for blank input.
    std::optional<std::string> submitInput(const std::string& input);
    /// Up: the entry at the cursor, which then moves one back; nothing once it went past the
    /// oldest entry (the input stays as it is).
    std::optional<std::string> historyUp();
    /// Down: the entry after the cursor; an empty text when the cursor is on the newest.
    std::string historyDown();
    const std::deque<std::string>& history() const { return m_history; }

    bool isLogging() const { return m_logging; }
    /// Opens the log for appending and writes its header; a status notice says when the file
    /// cannot be opened, and logging stays off.
    void startLogging();
    /// Writes the footer and closes the log; at shutdown or teardown the footer says so.
    void stopLogging(bool byShutdown = false);
    std::filesystem::path logPath() const;

    Signal<const RawViewLine&> lineAdded;
    Signal<> viewCleared;
    /// Logging switched on or off, by the user or because the file could not be written.
    Signal<bool> loggingChanged;

  private:
    void writeLog(const std::string& line);
    std::string stamp() const;

    Clock& m_clock;
    StatusLine& m_status;
    std::filesystem::path m_programFolder;
    bool m_show = false;
    std::deque<RawViewLine> m_view;
    std::deque<std::string> m_history;
    int m_cursor = -1;
    bool m_logging = false;
    AppendFile m_log;
};

}  // namespace nalvo
