#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/signal.h"
#include "core/ports/timer.h"
#include "core/settings/network_scope.h"
#include "core/settings/settings.h"

namespace nalvo {

/// One ignored user. Entries read from the settings have no address and match by nickname.
struct IgnoreRow {
    std::string nick;
    std::string address;  ///< user + "@" + host as the server gives it
    int minutesLeft = 0;  ///< 0 for a permanent entry
    /// The network the entry holds on, as the picker names it; empty for every network.
    std::string network = {};

    bool permanent() const { return minutesLeft == 0; }
    /// The entry as the user writes it: "nick", or "nick@Network" for one network.
    std::string text() const { return scopedNickText(nick, network); }
    /// "Permanent", "1 minute" or "<n> minutes".
    std::string timeLeft() const;
};

/// The ignore list: users whose messages and notices are dropped unseen. Timed entries count
/// down once a minute and leave by themselves; permanent ones are kept in the settings by
/// nickname. Rows are kept sorted by nickname.
class IgnoreList {
  public:
    struct Parts {
        /// The default duration's choice and the permanent entries.
        Settings::Ignore& stored;
        TimerFactory& timers;
        std::function<void(const std::string& text)> statusline;
        /// A named event with no conversation, nick and address.
        std::function<void(const std::string& event, const std::string& nick,
                           const std::string& address)>
            raiseEvent;
        /// Whether two nicknames name one user on this server (its case mapping); without
        /// it, letters are compared without regard to ASCII case.
        std::function<bool(std::string_view, std::string_view)> sameNick = nullptr;
        /// Asks which network an entry holds on (the entry, the network it names now):
        /// nothing when cancelled, empty for every network. Without it no network is chosen.
        std::function<std::optional<std::string>(const std::string& entry,
                                                 const std::string& network)>
            askNetwork = nullptr;
    };

    static constexpr std::size_t kMaxEntries = 500;
    static constexpr int kTickMs = 60000;
    /// `ignoreadd`'s minutes for the default duration chosen by the user.
    static constexpr int kDefaultDuration = -1;
    /// The default duration choices in minutes, "1 minute" to "Permanent" (0).
    static constexpr std::array<int, kIgnoreTimeChoices> kDurations = {1, 2, 5, 10, 20, 40, 60, 0};
    /// The choices' texts, as the settings page offers them.
    static const std::array<const char*, kIgnoreTimeChoices>& durationTexts();

    explicit IgnoreList(Parts parts);
    ~IgnoreList();
    IgnoreList(const IgnoreList&) = delete;
    IgnoreList& operator=(const IgnoreList&) = delete;

    /// Reads the permanent entries from the settings (at start-up): no messages, no timer.
    void load();
    /// Writes the permanent entries back for saving; timed entries are not kept.
    void store() const;

    /// Ignores nick for minutes: kDefaultDuration for the user's choice, 0 for good. A nick
    /// written "nick@Network" is ignored on that network only.
    void ignoreadd(const std::string& nick, const std::string& address, int minutes);
    /// Whether nick or address (both without regard to case) is on the list for a line from
    /// the network of that name: entries naming another network do not hold; with no name,
    /// only the entries for every network do.
    bool isignored(const std::string& nick, const std::string& address,
                   std::string_view network = {}) const;
    /// The row of an entry written "nick" (any network's) or "nick@Network", or -1.
    int rowOf(const std::string& text) const;
    /// Takes a row off the list with its message.
    void unignore(std::size_t row);
    /// Empties the list at once, with no messages; the timer stops on its next tick.
    void deleteAll();

    const std::vector<IgnoreRow>& rows() const { return m_rows; }
    /// The selected row, or -1; the first row is selected after each change.
    int selected() const { return m_selected; }
    void select(int row);
    /// "Delete" and "Delete All" are offered while the list is not empty.
    bool canDelete() const { return !m_rows.empty(); }
    void deleteSelected();
    /// Names the network an entry holds on; empty for every network.
    void setNetwork(std::size_t row, const std::string& network);
    /// "Network...": asks which network the selected entry holds on.
    void chooseNetworkForSelected();
    bool canChooseNetwork() const { return m_selected >= 0 && bool(m_parts.askNetwork); }
    bool timerRunning() const;

    /// The rows or the selection changed.
    Signal<> changed;

  private:
    void tick();
    bool sameNick(std::string_view a, std::string_view b) const;
    int defaultMinutes() const;

    Parts m_parts;
    std::unique_ptr<Timer> m_timer;
    std::vector<IgnoreRow> m_rows;
    int m_selected = -1;
};

}  // namespace nalvo
