#include "core/settings/notify_watch.h"

#include <algorithm>

#include "core/common/text.h"
#include "core/common/wiring.h"

namespace nalvo {

namespace {

// A protocol line holds 512 bytes with its CR LF.
constexpr std::size_t kMaxLine = 510;

// The non-empty pieces of text between separators.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        if (end > 0) out.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

}  // namespace

NotifyWatch::NotifyWatch(Parts parts) : m_parts(std::move(parts)) {
    requireWired("NotifyWatch", {{"networkName", bool(m_parts.networkName)},
                                 {"announce", bool(m_parts.announce)},
                                 {"raiseEvent", bool(m_parts.raiseEvent)},
                                 {"radarquery", bool(m_parts.radarquery)}});
}

bool NotifyWatch::same(std::string_view a, std::string_view b) const {
    return m_parts.sameNick ? m_parts.sameNick(a, b) : equalsNoCase(a, b);
}

bool NotifyWatch::holds(const std::vector<std::string>& nicks, std::string_view nick) const {
    return std::ranges::any_of(nicks, [&](const std::string& held) { return same(held, nick); });
}

void NotifyWatch::poll() {
    if (m_monitoring) return;
    const std::size_t limit = m_parts.monitorLimit ? m_parts.monitorLimit() : 0;
    if (limit > 0) {
        m_monitoring = true;
        m_room = limit;
        // An entry added, removed, renamed or moved to another network from now on goes on or
        // off the server's list at once. (The list may be made after the watch: it is only
        // listened to once in use.)
        m_listWatch = m_parts.list.changed.connect([this] { syncMonitor(); });
        syncMonitor();
        return;
    }
    const std::string network = m_parts.networkName();
    std::string line = "ISON";
    for (const NotifyRow& row : m_parts.list.rows())
        if (row.watchedOn(network)) line += " " + row.nick;
    if (line != "ISON") m_parts.sender.SendLine(line);
}

void NotifyWatch::isonReply(const std::string& names) {
    // The watch did not ask: the answer is to a question the user typed.
    if (m_monitoring) return;
    const std::vector<std::string_view> online = pieces(names, ' ');
    mark(
        [&](std::string_view nick) {
            return std::ranges::any_of(online,
                                       [&](std::string_view name) { return same(name, nick); });
        },
        [this](std::string_view) { return m_firstQuery; });
    m_firstQuery = false;
}

void NotifyWatch::monitorOnline(const std::string& targets) {
    monitorNews(targets, true);
}

void NotifyWatch::monitorOffline(const std::string& targets) {
    monitorNews(targets, false);
}

void NotifyWatch::monitorNews(const std::string& targets, bool online) {
    if (!m_monitoring) return;
    // News of a nick taken off the list, sent before the server read the "-", is stale.
    std::vector<std::string> named;
    for (std::string_view target : pieces(targets, ',')) {
        const std::string_view nick = target.substr(0, target.find('!'));
        if (holds(m_monitored, nick)) named.emplace_back(nick);
    }
    // The first word of a nick since it went on the list says whether it is there already.
    std::vector<std::string> first;
    for (const std::string& nick : named)
        if (holds(m_unanswered, nick)) first.push_back(nick);
    std::erase_if(m_unanswered, [&](const std::string& nick) { return holds(first, nick); });
    mark(
        [&](std::string_view nick) -> std::optional<bool> {
            if (holds(named, nick)) return online;
            return std::nullopt;
        },
        [&](std::string_view nick) { return holds(first, nick); });
}

void NotifyWatch::monitorRefused(const std::string& targets) {
    if (!m_monitoring) return;
    std::vector<std::string> refused;
    for (std::string_view target : pieces(targets, ',')) {
        if (!holds(m_monitored, target)) continue;  // not sent, or refused already
        std::erase_if(m_monitored, [&](const std::string& nick) { return same(nick, target); });
        std::erase_if(m_unanswered, [&](const std::string& nick) { return same(nick, target); });
        m_refused.emplace_back(target);
        refused.emplace_back(target);
    }
    if (refused.empty()) return;
    // The server counts what the client cannot see (another list of the same account): what
    // it holds now is all it takes.
    m_room = std::min(m_room, m_monitored.size());
    if (!m_parts.serverMessage) return;
    std::string names;
    for (const std::string& nick : refused)
        names += (names.empty() ? "" : ", ") + nick;
    m_parts.serverMessage("*** The server's watch list is full: " + names +
                          (refused.size() == 1 ? " is" : " are") + " not watched.");
}

void NotifyWatch::mark(const Told& told,
                       const std::function<bool(std::string_view nick)>& firstNews) {
    const std::string network = m_parts.networkName();
    NotifyList& list = m_parts.list;
    // Announcing may let other work run (sounds, scripts): walk by index, and look each row up
    // again.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const NotifyRow& row = list.rows()[i];
        const std::string nick = row.nick;
        // An entry moved to another network since the question was asked is no longer
        // watched here: it leaves this network's mark without a word.
        if (!row.watchedOn(network)) {
            list.setOnline(i, m_parts.network, false);
            continue;
        }
        const std::optional<bool> isOn = told(nick);
        if (!isOn || !list.setOnline(i, m_parts.network, *isOn)) continue;
        if (*isOn) {
            m_parts.announce(nick, nick + (firstNews(nick) ? " is on IRC." : " has joined IRC."));
            m_parts.raiseEvent("a user on your notify list has joined irc", nick);
            m_parts.radarquery(nick);
        } else {
            m_parts.announce(nick, nick + " has Left IRC.");
            m_parts.raiseEvent("a user on your notify list as left irc", nick);
        }
    }
}

void NotifyWatch::syncMonitor() {
    if (!m_monitoring || m_syncing) return;
    m_syncing = true;
    const std::string network = m_parts.networkName();
    NotifyList& list = m_parts.list;
    std::vector<std::string> watched;  // each nick once, in the list's order
    for (const NotifyRow& row : list.rows())
        if (row.watchedOn(network) && isPlainNick(row.nick) && !holds(watched, row.nick) &&
            !holds(m_refused, row.nick))
            watched.push_back(row.nick);

    std::vector<std::string> gone;
    std::erase_if(m_monitored, [&](const std::string& nick) {
        if (holds(watched, nick)) return false;
        gone.push_back(nick);
        return true;
    });
    std::erase_if(m_unanswered, [&](const std::string& nick) { return holds(gone, nick); });
    // Those watched already keep their place; new ones take what room is left.
    std::vector<std::string> added;
    bool leftOut = false;
    for (const std::string& nick : watched) {
        if (holds(m_monitored, nick)) continue;
        if (m_monitored.size() >= m_room) {
            leftOut = true;
            continue;
        }
        m_monitored.push_back(nick);
        m_unanswered.push_back(nick);
        added.push_back(nick);
    }
    sendMonitor('-', gone);
    sendMonitor('+', added);
    if (leftOut && !m_limitTold && m_parts.serverMessage) {
        m_limitTold = true;
        m_parts.serverMessage("*** Only the first " + std::to_string(m_room) +
                              " nicknames of your notify list are watched: the server's limit.");
    }
    // A nick the server no longer watches here has no news to come: its mark goes without a
    // word, as with an entry moved to another network.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!holds(m_monitored, list.rows()[i].nick)) list.setOnline(i, m_parts.network, false);
    m_syncing = false;
}

void NotifyWatch::sendMonitor(char sign, const std::vector<std::string>& nicks) {
    const std::string head = std::string("MONITOR ") + sign + " ";
    std::string line;
    for (const std::string& nick : nicks) {
        if (!line.empty() && line.size() + 1 + nick.size() > kMaxLine) {
            m_parts.sender.SendLine(line);
            line.clear();
        }
        line += line.empty() ? head + nick : "," + nick;
    }
    if (!line.empty()) m_parts.sender.SendLine(line);
}

void NotifyWatch::clearnotify() {
    m_monitoring = false;
    m_listWatch.reset();
    m_room = 0;
    m_monitored.clear();
    m_unanswered.clear();
    m_refused.clear();
    m_limitTold = false;
    m_firstQuery = true;
    m_parts.list.forgetNetwork(m_parts.network);
}

}  // namespace nalvo
