/*
 * Holds the shared notify rows and converts them to and from the stored settings. Storage is a
 * comma-separated list of "nick" or "nick@Network" entries, plus a string of '0'/'1' column
 * switches. load replaces the rows from storage, store writes them back, and adoptStored merges in
 * stored entries the rows lack. Edits, online marks from each network's watch, and whois or CTCP
 * answers all go through methods that ignore an out-of-range row. Each of these raises changed
 * once it has updated something. Column widths for the view come from the row texts, the minimum
 * widths and the switches.
 */
#include "core/settings/notify_list.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

namespace {

// A nickname as a row may hold it: no control characters (they would end the ISON line) and
// no blanks around it.
std::string cleanNick(std::string_view text) {
    std::string nick;
    // Only bytes below a space are dropped; bytes of 0x80 and above stay, so UTF-8 nicknames
    // survive.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= ' ') nick += c;
    return std::string(trimBlanks(nick));
}

// Which switch shows each information column.
constexpr std::array<NotifySwitch, kNotifyColumns> kColumnSwitch = {
    NotifySwitch::Name, NotifySwitch::Address, NotifySwitch::Server,  NotifySwitch::Idle,
    NotifySwitch::Ping, NotifySwitch::Time,    NotifySwitch::Version, NotifySwitch::Channels};

std::string orNone(const std::string& text, const char* none) {
    // Whois fields the server left empty show a placeholder instead of a blank cell.
    return text.empty() ? std::string(none) : text;
}

// An entry as the user wrote it or the list stored it, cleaned; an empty nick for nothing.
NotifyRow rowOf(std::string_view text) {
    const ScopedNick entry = readScopedNick(text);
    // Both halves of "nick@Network" are cleaned separately. A piece whose nick is empty is dropped
    // by every caller.
    return {.nick = cleanNick(entry.nick), .network = cleanNetworkName(entry.network)};
}

}  // namespace

bool NotifyRow::onlineOnNetwork(NetworkId id) const {
    // This is a linear search; onlineOn holds one entry per network the nick is seen on.
    return std::find(onlineOn.begin(), onlineOn.end(), id) != onlineOn.end();
}

void NotifyList::load() {
    std::string& limits = m_parts.stored.notifyLimit;
    // A short switch text is padded with '1', and any character other than '0' becomes '1'. For
    // example, "10x" becomes "10111111".
    limits.resize(kNotifyColumns, '1');
    for (char& flag : limits)
        if (flag != '0') flag = '1';
    // The rows are replaced entirely, so any online marks and details are lost.
    m_rows = storedRows();
    changed();
}

void NotifyList::adoptStored() {
    bool added = false;
    for (NotifyRow& stored : storedRows()) {
        const bool known = std::any_of(m_rows.begin(), m_rows.end(), [&](const NotifyRow& row) {
            // Duplicates compare the whole stored form without regard to case. "BOB" matches
            // "bob", but "bob" and "bob@Net" are different entries.
            return equalsNoCase(row.text(), stored.text());
        });
        if (known) continue;
        m_rows.push_back(std::move(stored));
        added = true;
    }
    if (added) changed();
}

// Blank pieces of a damaged list are skipped.
std::vector<NotifyRow> NotifyList::storedRows() const {
    std::vector<NotifyRow> rows;
    const std::string& stored = m_parts.stored.notifies;
    std::size_t start = 0;
    // The "<=" reads the piece after the last comma too. "a,,b" yields rows for a and b; an empty
    // list yields one empty piece, which is dropped.
    while (start <= stored.size()) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string::npos) comma = stored.size();
        NotifyRow row = rowOf(std::string_view(stored).substr(start, comma - start));
        if (!row.nick.empty()) rows.push_back(std::move(row));
        start = comma + 1;
    }
    return rows;
}

void NotifyList::store() const {
    std::string stored;
    for (const NotifyRow& row : m_rows)
        stored += (stored.empty() ? "" : ",") + row.text();
    m_parts.stored.notifies = stored;
}

void NotifyList::append(const std::string& text) {
    NotifyRow row = rowOf(text);
    // An entry with nothing left after cleaning is ignored without a signal.
    if (row.nick.empty()) return;
    m_rows.push_back(std::move(row));
    changed();
}

void NotifyList::rename(std::size_t row, const std::string& text) {
    NotifyRow entry = rowOf(text);
    // Only the nick and network are replaced; onlineOn and the info columns stay.
    if (row >= m_rows.size() || entry.nick.empty()) return;
    m_rows[row].nick = std::move(entry.nick);
    m_rows[row].network = std::move(entry.network);
    changed();
}

void NotifyList::setNetwork(std::size_t row, const std::string& network) {
    if (row >= m_rows.size()) return;
    m_rows[row].network = cleanNetworkName(network);
    changed();
}

void NotifyList::remove(std::size_t row) {
    if (row >= m_rows.size()) return;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
    changed();
}

void NotifyList::clearDetails(std::size_t row) {
    if (row >= m_rows.size()) return;
    m_rows[row].info = {};
    changed();
}

bool NotifyList::setOnline(std::size_t row, NetworkId network, bool on) {
    if (row >= m_rows.size()) return false;
    NotifyRow& entry = m_rows[row];
    // When the mark is already as asked, nothing changes and no signal is raised.
    // NotifyWatch::mark uses the false return to announce only real changes.
    if (entry.onlineOnNetwork(network) == on) return false;
    if (on) {
        entry.onlineOn.push_back(network);
        // A user who arrives loses the old details, since the watch asks for them again.
        entry.info = {};
    } else {
        std::erase(entry.onlineOn, network);
        // Details stay while the user is still online on another network.
        if (!entry.online()) entry.info = {};
    }
    changed();
    return true;
}

void NotifyList::forgetNetwork(NetworkId network) {
    for (NotifyRow& row : m_rows) {
        std::erase(row.onlineOn, network);
        // changed is raised even when no row was marked on that network.
        if (!row.online()) row.info = {};
    }
    changed();
}

NotifyRow* NotifyList::findRow(NetworkId network, std::string_view nick) {
    NotifyRow* first = nullptr;
    for (NotifyRow& row : m_rows) {
        if (!equalsNoCase(row.nick, nick)) continue;
        // A row online on the answering network wins over an earlier row with the same nick.
        // Example: with "bob@A" offline and "bob" online on network 2, an answer from network 2
        // fills the second row.
        if (row.onlineOnNetwork(network)) return &row;
        if (!first) first = &row;
    }
    return first;
}

bool NotifyList::fillWhois(NetworkId network, const std::string& nick, const std::string& realName,
                           const std::string& userHost, const std::string& server,
                           const std::string& idle, const std::string& channels) {
    NotifyRow* row = findRow(network, nick);
    if (row == nullptr) return false;
    // Ping, Time and Version are left alone here; CTCP answers fill them through fillAnswer.
    const auto set = [row](NotifyColumn c, std::string text) {
        row->info[static_cast<std::size_t>(c)] = std::move(text);
    };
    set(NotifyColumn::Name, orNone(realName, "N/A"));
    set(NotifyColumn::Address, orNone(userHost, "N/A"));
    set(NotifyColumn::Server, orNone(server, "N/A"));
    set(NotifyColumn::Idle, orNone(idle, "N/A"));
    set(NotifyColumn::Channels, orNone(channels, "None"));
    changed();
    return true;
}

bool NotifyList::fillAnswer(NetworkId network, const std::string& nick, NotifyColumn column,
                            const std::string& text) {
    NotifyRow* row = findRow(network, nick);
    if (row == nullptr) return false;
    row->info[static_cast<std::size_t>(column)] = text;
    changed();
    return true;
}

bool NotifyList::switchOn(NotifySwitch which) const {
    const std::string& limits = m_parts.stored.notifyLimit;
    const auto at = static_cast<std::size_t>(which);
    // A switch beyond the end of the stored text counts as on, matching load's padding.
    return at >= limits.size() || limits[at] != '0';
}

void NotifyList::flipSwitch(NotifySwitch which) {
    std::string& limits = m_parts.stored.notifyLimit;
    // The text is padded first so that the index below is always in range.
    limits.resize(kNotifyColumns, '1');
    const auto at = static_cast<std::size_t>(which);
    limits[at] = limits[at] == '0' ? '1' : '0';
    changed();
}

bool NotifyList::columnShown(NotifyColumn column) const {
    // Columns and switches are ordered differently, so kColumnSwitch maps one to the other.
    return switchOn(kColumnSwitch[static_cast<std::size_t>(column)]);
}

std::array<int, kNotifyColumns + 1> NotifyList::columnWidths(TextMeasurer& measurer,
                                                             const FontSpec& font) const {
    std::array<int, kNotifyColumns + 1> widths = kMinimumWidths;
    for (const NotifyRow& row : m_rows) {
        // Slot 0 is the nickname column; slots 1 to 8 follow NotifyColumn's order.
        widths[0] = std::max(widths[0], measurer.textWidth(font, row.nick));
        for (std::size_t c = 0; c < kNotifyColumns; ++c)
            widths[c + 1] = std::max(widths[c + 1], measurer.textWidth(font, row.info[c]));
    }
    for (int& width : widths)
        width += kColumnPadding;
    for (std::size_t c = 0; c < kNotifyColumns; ++c)
        if (!columnShown(static_cast<NotifyColumn>(c))) widths[c + 1] = 0;
    return widths;
}

int NotifyList::networkColumnWidth(TextMeasurer& measurer, const FontSpec& font) const {
    int widest = 0;
    for (const NotifyRow& row : m_rows)
        if (!row.network.empty()) widest = std::max(widest, measurer.textWidth(font, row.network));
    // Only entries that name a network are measured. The widest at 40 gives max(40, 60) + 15 = 75;
    // none at all gives 0.
    return widest == 0 ? 0 : std::max(widest, kNetworkMinimumWidth) + kColumnPadding;
}

}  // namespace nalvo
