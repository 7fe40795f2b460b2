/*
 * Keeps the ignore rows in a vector sorted by lowercased nickname, together with a selection index
 * and a one-minute timer that counts timed rows down. load and store move only permanent rows to
 * and from the settings, while ignoreadd, unignore and tick change rows at run time and fire
 * changed. Because raiseEvent and askNetwork can let other work change the list, rows are copied
 * first and found again with sameEntry (nick, address and network) before acting.
 */
#include "core/settings/ignore_list.h"
#include "core/common/wiring.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

std::string IgnoreRow::timeLeft() const {
    if (permanent()) return "Permanent";
    if (minutesLeft == 1) return "1 minute";
    return std::to_string(minutesLeft) + " minutes";
}

const std::array<const char*, kIgnoreTimeChoices>& IgnoreList::durationTexts() {
    static const std::array<const char*, kIgnoreTimeChoices> kTexts = {
        "1 minute",   "2 minutes",  "5 minutes",  "10 minutes",
        "20 minutes", "40 minutes", "60 minutes", "Permanent"};
    return kTexts;
}

IgnoreList::IgnoreList(Parts parts) : m_parts(std::move(parts)) {
    requireWired("IgnoreList", {{"statusline", bool(m_parts.statusline)},
                                {"raiseEvent", bool(m_parts.raiseEvent)}});
    m_timer = m_parts.timers.createTimer();
    m_timer->setCallback([this] { tick(); });
}

IgnoreList::~IgnoreList() = default;

int IgnoreList::defaultMinutes() const {
    const int choice = m_parts.stored.ignoreTime;
    // An out-of-range choice falls back to kDurations[3], 10 minutes; choice 7 maps to 0, a
    // permanent entry.
    if (choice < 0 || choice >= kIgnoreTimeChoices) return kDurations[3];
    return kDurations[static_cast<std::size_t>(choice)];
}

namespace {

// Rows are kept sorted by nickname: where a new one goes.
std::vector<IgnoreRow>::iterator placeFor(std::vector<IgnoreRow>& rows, const std::string& nick) {
    // upper_bound puts a new row after any rows whose lowercased nick is equal, so equal nicks
    // keep their insertion order.
    return std::upper_bound(
        rows.begin(), rows.end(), toLowerAscii(nick),
        [](const std::string& key, const IgnoreRow& row) { return key < toLowerAscii(row.nick); });
}

// One entry, wherever other work moved it while a handler waited.
bool sameEntry(const IgnoreRow& a, const IgnoreRow& b) {
    return a.nick == b.nick && a.address == b.address && a.network == b.network;
}

}  // namespace

void IgnoreList::load() {
    m_rows.clear();
    for (const IgnoreEntry& entry : m_parts.stored.entries) {
        const std::string nick(trimBlanks(entry.nick));
        // Only permanent, non-blank entries are read; once 500 rows are loaded, the remaining
        // entries are skipped silently.
        if (!entry.permanent || nick.empty() || m_rows.size() >= kMaxEntries) continue;
        // A nickname holds no blank or control character: such an entry is damage, and the
        // settings file could not keep it as it is.
        if (std::any_of(nick.begin(), nick.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
            continue;
        // Loaded rows have no address and 0 minutes, so they match by nickname only, stay
        // permanent and start no timer.
        m_rows.insert(placeFor(m_rows, nick), {nick, "", 0, cleanNetworkName(entry.network)});
    }
    m_selected = m_rows.empty() ? -1 : 0;
    changed();
}

void IgnoreList::store() const {
    std::vector<IgnoreEntry> entries;
    // Timed rows are dropped here, and addresses are never written.
    for (const IgnoreRow& row : m_rows)
        if (row.permanent()) entries.push_back({row.nick, true, row.network});
    m_parts.stored.entries = std::move(entries);
}

bool IgnoreList::sameNick(std::string_view a, std::string_view b) const {
    return m_parts.sameNick ? m_parts.sameNick(a, b) : equalsNoCase(a, b);
}

bool IgnoreList::isignored(const std::string& nick, const std::string& address,
                           std::string_view network) const {
    // An entry read from the settings has no address: an empty address matches nothing, or
    // a line without one would be taken for every such entry.
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const IgnoreRow& row) {
        if (!holdsOn(row.network, network)) return false;
        return sameNick(row.nick, nick) ||
               (!address.empty() && !row.address.empty() && equalsNoCase(row.address, address));
    });
}

int IgnoreList::rowOf(const std::string& text) const {
    // With no "@Network" part, the first row with that nick matches whatever its network.
    const ScopedNick entry = readScopedNick(text);
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (sameNick(m_rows[row].nick, entry.nick) &&
            (entry.network.empty() || equalsNoCase(m_rows[row].network, entry.network)))
            return static_cast<int>(row);
    return -1;
}

void IgnoreList::ignoreadd(const std::string& text, const std::string& address, int minutes) {
    // At 500 rows a new entry is dropped without any message.
    if (m_rows.size() >= kMaxEntries) return;
    const ScopedNick entry = readScopedNick(text);
    const std::string network = cleanNetworkName(entry.network);
    // The check uses the new entry's network, so a nick ignored only on another network can still
    // be added for this one.
    if (isignored(entry.nick, address, network)) {
        m_parts.statusline("Already ignoring " + address + " (" + text + ").");
        return;
    }
    // Any other negative value becomes 0, a permanent entry; -5 gives permanent.
    const int left = minutes == kDefaultDuration ? defaultMinutes() : std::max(minutes, 0);
    m_rows.insert(placeFor(m_rows, entry.nick), {entry.nick, address, left, network});
    // The timer starts on any addition, even a permanent one; tick stops it once no timed row
    // remains.
    if (!m_timer->isActive()) m_timer->start(kTickMs);
    // The selection goes to the first row, not to the new one.
    m_selected = 0;
    changed();
    m_parts.statusline("Now Ignoring " + text + " " + address);
    m_parts.raiseEvent("Ignoring User", entry.nick, address);
}

void IgnoreList::unignore(std::size_t row) {
    if (row >= m_rows.size()) return;
    // A copy, because raiseEvent and statusline may change m_rows, invalidating both the index and
    // any reference.
    const IgnoreRow gone = m_rows[row];
    m_parts.raiseEvent("User UnIgnored", gone.nick, gone.address);
    m_parts.statusline(gone.text() + " is now off the Ignore List");
    // The event may have let other work change the list: remove this entry wherever it is.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&](const IgnoreRow& r) { return sameEntry(r, gone); });
    if (found != m_rows.end()) m_rows.erase(found);
    // The timer is stopped here only when the list is empty; when only permanent rows are left,
    // tick stops it.
    if (m_rows.empty()) {
        m_timer->stop();
        m_selected = -1;
    } else {
        m_selected = 0;
    }
    changed();
}

void IgnoreList::deleteAll() {
    m_rows.clear();
    m_selected = -1;
    changed();
}

void IgnoreList::select(int row) {
    // Any out-of-range row, negatives included, clears the selection to -1.
    m_selected = row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? row : -1;
    changed();
}

void IgnoreList::deleteSelected() {
    if (m_selected >= 0 && static_cast<std::size_t>(m_selected) < m_rows.size())
        unignore(static_cast<std::size_t>(m_selected));
}

void IgnoreList::setNetwork(std::size_t row, const std::string& network) {
    if (row >= m_rows.size()) return;
    m_rows[row].network = cleanNetworkName(network);
    changed();
}

void IgnoreList::chooseNetworkForSelected() {
    if (!canChooseNetwork()) return;
    const IgnoreRow chosen = m_rows[static_cast<std::size_t>(m_selected)];
    const std::optional<std::string> network = m_parts.askNetwork(chosen.nick, chosen.network);
    // nullopt means cancelled; an empty string is a real answer meaning every network.
    if (!network) return;
    // The question let other work run (the timer among it): find the entry again.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&](const IgnoreRow& r) { return sameEntry(r, chosen); });
    if (found != m_rows.end())
        setNetwork(static_cast<std::size_t>(found - m_rows.begin()), *network);
}

bool IgnoreList::timerRunning() const {
    return m_timer->isActive();
}

void IgnoreList::tick() {
    // Every timed row loses one minute; those at their last minute leave, in list order.
    std::vector<IgnoreRow> due;
    // Due rows are collected rather than removed here, because unignore raises events that can
    // change m_rows during the loop.
    for (IgnoreRow& row : m_rows) {
        if (row.permanent()) continue;
        if (row.minutesLeft <= 1)
            due.push_back(row);
        else
            --row.minutesLeft;
    }
    for (const IgnoreRow& row : due) {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const IgnoreRow& r) {
            // Only timed rows match, so a permanent row with the same nick, address and network is
            // never removed by the countdown.
            return sameEntry(r, row) && !r.permanent();
        });
        if (found != m_rows.end()) unignore(static_cast<std::size_t>(found - m_rows.begin()));
    }
    if (std::none_of(m_rows.begin(), m_rows.end(),
                     [](const IgnoreRow& row) { return !row.permanent(); }))
        m_timer->stop();
    // changed fires on every tick, since each timed row's minutesLeft has dropped or the row has
    // left.
    changed();
}

}  // namespace nalvo
