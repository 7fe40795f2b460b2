#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/line_sender.h"
#include "core/common/signal.h"
#include "core/common/wiring.h"
#include "core/ports/text_measurer.h"
#include "core/settings/settings.h"

namespace nalvo {

/// The information columns of a notify row, in the order they are shown after the nickname.
enum class NotifyColumn { Name, Address, Server, Idle, Ping, Time, Version, Channels };
inline constexpr std::size_t kNotifyColumns = 8;

/// The column switches, in the order their flags are stored.
enum class NotifySwitch { Address, Channels, Idle, Name, Ping, Server, Time, Version };

/// One watched nickname with what is known about it on the current connection.
struct NotifyRow {
    /// The picture index of the online mark.
    static constexpr int kOnline = 50;
    static constexpr int kUnknown = -1;

    std::string nick;
    int mark = kUnknown;
    std::array<std::string, kNotifyColumns> info{};

    bool online() const { return mark == kOnline; }
    const std::string& column(NotifyColumn c) const { return info[static_cast<std::size_t>(c)]; }
};

/// The notify list: the nicknames the user watches, whether each is on IRC now, and the
/// details asked about each one that arrived. The server is asked with ISON; the answer marks
/// arrivals and departures, each announced once.
class NotifyList {
  public:
    struct Parts {
        /// The stored list and the column switches; the switches are kept there directly,
        /// since the information query reads them when it asks.
        Settings::Notify& stored;
        LineSender& sender;
        /// An arrival or departure of a watched nick, with the sentence that tells it.
        std::function<void(const std::string& nick, const std::string& text)> announce;
        /// A named event with no conversation and the nick as its value.
        std::function<void(const std::string& event, const std::string& nick)> raiseEvent;
        /// Asks for the details of a user who just arrived (whois, and what the switches allow).
        std::function<void(const std::string& nick)> radarquery;
        /// Whether two nicknames name one user on this server (its case mapping); without
        /// it, letters are compared without regard to ASCII case.
        std::function<bool(std::string_view, std::string_view)> sameNick = nullptr;
    };

    /// Minimum widths of the nickname column and the eight information columns.
    static constexpr std::array<int, kNotifyColumns + 1> kMinimumWidths = {100, 25, 35, 30, 20,
                                                                           25,  25, 35, 45};
    static constexpr int kColumnPadding = 15;

    explicit NotifyList(Parts parts) : m_parts(std::move(parts)) {
        requireWired("NotifyList", {{"announce", bool(m_parts.announce)},
                                    {"raiseEvent", bool(m_parts.raiseEvent)},
                                    {"radarquery", bool(m_parts.radarquery)}});
    }

    /// Reads the rows and switches from the stored settings (at start-up). Blank pieces of a
    /// damaged list are skipped, and a short switch text leaves the missing switches on.
    void load();
    /// Writes the rows back for saving.
    void store() const;
    /// Adds the stored nicknames that no row has, keeping the rows and what is known of them:
    /// an import writes into the stored list between store() and this.
    void adoptStored();

    const std::vector<NotifyRow>& rows() const { return m_rows; }
    std::size_t size() const { return m_rows.size(); }
    void append(const std::string& nick);
    void rename(std::size_t row, const std::string& nick);
    void remove(std::size_t row);
    /// Empties a row's information columns (its answers are on their way again).
    void clearDetails(std::size_t row);

    /// Sends "ISON" with every nickname; nothing for an empty list.
    void isonquery();
    /// The server's ISON answer: the nicknames online, separated by blanks.
    void isonReply(const std::string& names);
    /// The connection went down: nobody is known to be online; the next answer says
    /// "is on IRC." for those already there.
    void clearnotify();

    /// A whois answer for nick; false when no row has that nick.
    bool fillWhois(const std::string& nick, const std::string& realName,
                   const std::string& userHost, const std::string& server, const std::string& idle,
                   const std::string& channels);
    /// A CTCP answer (Ping, Time or Version) for nick; false when no row has that nick.
    bool fillAnswer(const std::string& nick, NotifyColumn column, const std::string& text);

    bool switchOn(NotifySwitch which) const;
    void flipSwitch(NotifySwitch which);
    /// Whether an information column is shown (its switch is on).
    bool columnShown(NotifyColumn column) const;
    /// Widths of the nickname column and the eight information columns: the widest text
    /// plus padding, at least the minimum; 0 for a column switched off.
    std::array<int, kNotifyColumns + 1> columnWidths(TextMeasurer& measurer,
                                                     const FontSpec& font) const;

    /// The rows, marks, columns or switches changed.
    Signal<> changed;

  private:
    NotifyRow* findRow(std::string_view nick);
    std::vector<std::string> storedNicks() const;

    Parts m_parts;
    std::vector<NotifyRow> m_rows;
    // The first answer after connecting says who is already there rather than who arrived.
    bool m_firstQuery = true;
};

}  // namespace nalvo
