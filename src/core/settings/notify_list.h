#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/network_id.h"
#include "core/common/signal.h"
#include "core/ports/text_measurer.h"
#include "core/settings/network_scope.h"
#include "core/settings/settings.h"

namespace nalvo {

/// The information columns of a notify row, in the order they are shown after the nickname.
enum class NotifyColumn { Name, Address, Server, Idle, Ping, Time, Version, Channels };
inline constexpr std::size_t kNotifyColumns = 8;

/// The column switches, in the order their flags are stored.
enum class NotifySwitch { Address, Channels, Idle, Name, Ping, Server, Time, Version };

/// One watched nickname with what is known about it on the networks connected now.
struct NotifyRow {
    /// The picture index of the online mark.
    static constexpr int kOnline = 50;
    static constexpr int kUnknown = -1;

    std::string nick;
    /// The network the entry watches on, as the picker names it; empty for every network.
    std::string network = {};
    /// The networks whose last answer had the nick online.
    std::vector<NetworkId> onlineOn = {};
    std::array<std::string, kNotifyColumns> info{};

    /// Online while the nick is on IRC on any network.
    bool online() const { return !onlineOn.empty(); }
    int mark() const { return online() ? kOnline : kUnknown; }
    bool onlineOnNetwork(NetworkId id) const;
    /// Whether the entry concerns the network of that name.
    bool watchedOn(std::string_view networkName) const { return holdsOn(network, networkName); }
    /// The entry as it is stored and edited: "nick", or "nick@Network".
    std::string text() const { return scopedNickText(nick, network); }
    const std::string& column(NotifyColumn c) const { return info[static_cast<std::size_t>(c)]; }
};

/// The notify list: the nicknames the user watches, on which networks each is on IRC now, and
/// the details asked about each one that arrived. Each network's NotifyWatch asks its server
/// and marks the rows; the list is shared by all of them.
class NotifyList {
  public:
    struct Parts {
        /// The stored list and the column switches; the switches are kept there directly,
        /// since the information query reads them when it asks.
        Settings::Notify& stored;
    };

    /// Minimum widths of the nickname column and the eight information columns.
    static constexpr std::array<int, kNotifyColumns + 1> kMinimumWidths = {100, 25, 35, 30, 20,
                                                                           25,  25, 35, 45};
    static constexpr int kColumnPadding = 15;
    static constexpr int kNetworkMinimumWidth = 60;

    explicit NotifyList(Parts parts) : m_parts(parts) {}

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
    /// Adds an entry as the user wrote it: "nick", or "nick@Network" for one network.
    void append(const std::string& text);
    /// Rewrites an entry ("nick" or "nick@Network"); what is known of the user stays.
    void rename(std::size_t row, const std::string& text);
    /// Names the network an entry watches on; empty for every network.
    void setNetwork(std::size_t row, const std::string& network);
    void remove(std::size_t row);
    /// Empties a row's information columns (its answers are on their way again).
    void clearDetails(std::size_t row);

    /// Marks a row online or not on one network; false when that was so already. A user who
    /// arrives has the details asked again, and one gone from every network keeps none.
    bool setOnline(std::size_t row, NetworkId network, bool on);
    /// A network's connection went down: nobody is known to be online there any more.
    void forgetNetwork(NetworkId network);

    /// A whois answer for nick from a network: it fills the row of that nick online there,
    /// else the first row of that nick; false when no row has that nick.
    bool fillWhois(NetworkId network, const std::string& nick, const std::string& realName,
                   const std::string& userHost, const std::string& server, const std::string& idle,
                   const std::string& channels);
    /// A CTCP answer (Ping, Time or Version) for nick, found as by fillWhois.
    bool fillAnswer(NetworkId network, const std::string& nick, NotifyColumn column,
                    const std::string& text);

    bool switchOn(NotifySwitch which) const;
    void flipSwitch(NotifySwitch which);
    /// Whether an information column is shown (its switch is on).
    bool columnShown(NotifyColumn column) const;
    /// Widths of the nickname column and the eight information columns: the widest text
    /// plus padding, at least the minimum; 0 for a column switched off.
    std::array<int, kNotifyColumns + 1> columnWidths(TextMeasurer& measurer,
                                                     const FontSpec& font) const;
    /// Width of the column of the entries' networks: 0 while no entry names one, so the page
    /// of a user who never does is as it always was.
    int networkColumnWidth(TextMeasurer& measurer, const FontSpec& font) const;

    /// The rows, marks, columns or switches changed.
    Signal<> changed;

  private:
    NotifyRow* findRow(NetworkId network, std::string_view nick);
    std::vector<NotifyRow> storedRows() const;

    Parts m_parts;
    std::vector<NotifyRow> m_rows;
};

}  // namespace nalvo
