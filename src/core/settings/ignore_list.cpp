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
    if (choice < 0 || choice >= kIgnoreTimeChoices) return kDurations[3];
    return kDurations[static_cast<std::size_t>(choice)];
}

void IgnoreList::load() {
    m_rows.clear();
    for (const IgnoreEntry& entry : m_parts.stored.entries) {
        const std::string nick(trimBlanks(entry.nick));
        if (!entry.permanent || nick.empty() || m_rows.size() >= kMaxEntries) continue;
        // A nickname holds no blank or control character: such an entry is damage, and the
        // settings file could not keep it as it is.
        if (std::any_of(nick.begin(), nick.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }))
            continue;
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), nick,
                                         [](const std::string& n, const IgnoreRow& row) {
                                             return toLowerAscii(n) < toLowerAscii(row.nick);
                                         });
        m_rows.insert(at, {nick, "", 0});
    }
    m_selected = m_rows.empty() ? -1 : 0;
    changed();
}

void IgnoreList::store() const {
    std::vector<IgnoreEntry> entries;
    for (const IgnoreRow& row : m_rows)
        if (row.permanent()) entries.push_back({row.nick, true});
    m_parts.stored.entries = std::move(entries);
}

bool IgnoreList::isignored(const std::string& nick, const std::string& address) const {
    // An entry read from the settings has no address: an empty address matches nothing, or
    // a line without one would be taken for every such entry.
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const IgnoreRow& row) {
        const bool sameNick =
            m_parts.sameNick ? m_parts.sameNick(row.nick, nick) : equalsNoCase(row.nick, nick);
        return sameNick ||
               (!address.empty() && !row.address.empty() && equalsNoCase(row.address, address));
    });
}

void IgnoreList::ignoreadd(const std::string& nick, const std::string& address, int minutes) {
    if (m_rows.size() >= kMaxEntries) return;
    if (isignored(nick, address)) {
        m_parts.statusline("Already ignoring " + address + " (" + nick + ").");
        return;
    }
    const int left = minutes == kDefaultDuration ? defaultMinutes() : std::max(minutes, 0);
    const std::string key = toLowerAscii(nick);
    const auto at = std::upper_bound(
        m_rows.begin(), m_rows.end(), key,
        [](const std::string& k, const IgnoreRow& row) { return k < toLowerAscii(row.nick); });
    m_rows.insert(at, {nick, address, left});
    if (!m_timer->isActive()) m_timer->start(kTickMs);
    m_selected = 0;
    changed();
    m_parts.statusline("Now Ignoring " + nick + " " + address);
    m_parts.raiseEvent("Ignoring User", nick, address);
}

void IgnoreList::unignore(std::size_t row) {
    if (row >= m_rows.size()) return;
    const IgnoreRow gone = m_rows[row];
    m_parts.raiseEvent("User UnIgnored", gone.nick, gone.address);
    m_parts.statusline(gone.nick + " is now off the Ignore List");
    // The event may have let other work change the list: remove this entry wherever it is.
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const IgnoreRow& r) {
        return r.nick == gone.nick && r.address == gone.address;
    });
    if (found != m_rows.end()) m_rows.erase(found);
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
    m_selected = row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? row : -1;
    changed();
}

void IgnoreList::deleteSelected() {
    if (m_selected >= 0 && static_cast<std::size_t>(m_selected) < m_rows.size())
        unignore(static_cast<std::size_t>(m_selected));
}

bool IgnoreList::timerRunning() const {
    return m_timer->isActive();
}

void IgnoreList::tick() {
    // Every timed row loses one minute; those at their last minute leave, in list order.
    std::vector<IgnoreRow> due;
    for (IgnoreRow& row : m_rows) {
        if (row.permanent()) continue;
        if (row.minutesLeft <= 1)
            due.push_back(row);
        else
            --row.minutesLeft;
    }
    for (const IgnoreRow& row : due) {
        const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const IgnoreRow& r) {
            return r.nick == row.nick && r.address == row.address && !r.permanent();
        });
        if (found != m_rows.end()) unignore(static_cast<std::size_t>(found - m_rows.begin()));
    }
    if (std::none_of(m_rows.begin(), m_rows.end(),
                     [](const IgnoreRow& row) { return !row.permanent(); }))
        m_timer->stop();
    changed();
}

}  // namespace nalvo
