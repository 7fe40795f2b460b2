#include "core/settings/notify_list.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

namespace {

// A nickname as a row may hold it: no control characters (they would end the ISON line) and
// no blanks around it.
std::string cleanNick(std::string_view text) {
    std::string nick;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= ' ') nick += c;
    return std::string(trimBlanks(nick));
}

// Which switch shows each information column.
constexpr std::array<NotifySwitch, kNotifyColumns> kColumnSwitch = {
    NotifySwitch::Name, NotifySwitch::Address, NotifySwitch::Server,  NotifySwitch::Idle,
    NotifySwitch::Ping, NotifySwitch::Time,    NotifySwitch::Version, NotifySwitch::Channels};

std::string orNone(const std::string& text, const char* none) {
    return text.empty() ? std::string(none) : text;
}

}  // namespace

void NotifyList::load() {
    std::string& limits = m_parts.stored.notifyLimit;
    limits.resize(kNotifyColumns, '1');
    for (char& flag : limits)
        if (flag != '0') flag = '1';
    m_rows.clear();
    for (std::string& nick : storedNicks())
        m_rows.push_back({std::move(nick)});
    changed();
}

void NotifyList::adoptStored() {
    bool added = false;
    for (std::string& nick : storedNicks()) {
        if (findRow(nick)) continue;
        m_rows.push_back({std::move(nick)});
        added = true;
    }
    if (added) changed();
}

// Blank pieces of a damaged list are skipped.
std::vector<std::string> NotifyList::storedNicks() const {
    std::vector<std::string> nicks;
    const std::string& stored = m_parts.stored.notifies;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string::npos) comma = stored.size();
        std::string nick = cleanNick(std::string_view(stored).substr(start, comma - start));
        if (!nick.empty()) nicks.push_back(std::move(nick));
        start = comma + 1;
    }
    return nicks;
}

void NotifyList::store() const {
    std::string stored;
    for (const NotifyRow& row : m_rows)
        stored += (stored.empty() ? "" : ",") + row.nick;
    m_parts.stored.notifies = stored;
}

void NotifyList::append(const std::string& nick) {
    const std::string clean = cleanNick(nick);
    if (clean.empty()) return;
    m_rows.push_back({clean});
    changed();
}

void NotifyList::rename(std::size_t row, const std::string& nick) {
    const std::string clean = cleanNick(nick);
    if (row >= m_rows.size() || clean.empty()) return;
    m_rows[row].nick = clean;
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

void NotifyList::isonquery() {
    if (m_rows.empty()) return;
    std::string line = "ISON";
    for (const NotifyRow& row : m_rows)
        line += " " + row.nick;
    m_parts.sender.SendLine(line);
}

void NotifyList::isonReply(const std::string& names) {
    std::vector<std::string_view> online;
    for (std::string_view rest = trimBlanks(names); !rest.empty();) {
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        if (blank > 0) online.push_back(rest.substr(0, blank));
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    const auto same = [this](std::string_view a, std::string_view b) {
        return m_parts.sameNick ? m_parts.sameNick(a, b) : equalsNoCase(a, b);
    };
    // Announcing may let other work run (sounds, scripts): walk by index over a list that
    // stays as it is, and look each row up again.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        NotifyRow& row = m_rows[i];
        const std::string nick = row.nick;
        const bool isOn = std::any_of(online.begin(), online.end(),
                                      [&](std::string_view name) { return same(name, nick); });
        if (isOn && !row.online()) {
            row.mark = NotifyRow::kOnline;
            row.info = {};
            m_parts.announce(nick, nick + (m_firstQuery ? " is on IRC." : " has joined IRC."));
            m_parts.raiseEvent("a user on your notify list has joined irc", nick);
            m_parts.radarquery(nick);
        } else if (!isOn && row.online()) {
            row.mark = NotifyRow::kUnknown;
            row.info = {};
            m_parts.announce(nick, nick + " has Left IRC.");
            m_parts.raiseEvent("a user on your notify list as left irc", nick);
        }
    }
    m_firstQuery = false;
    changed();
}

void NotifyList::clearnotify() {
    for (NotifyRow& row : m_rows) {
        row.mark = NotifyRow::kUnknown;
        row.info = {};
    }
    m_firstQuery = true;
    changed();
}

NotifyRow* NotifyList::findRow(std::string_view nick) {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const NotifyRow& row) {
        return equalsNoCase(row.nick, nick);
    });
    return found == m_rows.end() ? nullptr : &*found;
}

bool NotifyList::fillWhois(const std::string& nick, const std::string& realName,
                           const std::string& userHost, const std::string& server,
                           const std::string& idle, const std::string& channels) {
    NotifyRow* row = findRow(nick);
    if (row == nullptr) return false;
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

bool NotifyList::fillAnswer(const std::string& nick, NotifyColumn column, const std::string& text) {
    NotifyRow* row = findRow(nick);
    if (row == nullptr) return false;
    row->info[static_cast<std::size_t>(column)] = text;
    changed();
    return true;
}

bool NotifyList::switchOn(NotifySwitch which) const {
    const std::string& limits = m_parts.stored.notifyLimit;
    const auto at = static_cast<std::size_t>(which);
    return at >= limits.size() || limits[at] != '0';
}

void NotifyList::flipSwitch(NotifySwitch which) {
    std::string& limits = m_parts.stored.notifyLimit;
    limits.resize(kNotifyColumns, '1');
    const auto at = static_cast<std::size_t>(which);
    limits[at] = limits[at] == '0' ? '1' : '0';
    changed();
}

bool NotifyList::columnShown(NotifyColumn column) const {
    return switchOn(kColumnSwitch[static_cast<std::size_t>(column)]);
}

std::array<int, kNotifyColumns + 1> NotifyList::columnWidths(TextMeasurer& measurer,
                                                             const FontSpec& font) const {
    std::array<int, kNotifyColumns + 1> widths = kMinimumWidths;
    for (const NotifyRow& row : m_rows) {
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

}  // namespace nalvo
