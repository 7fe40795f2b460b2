#include "core/settings/notify_watch.h"

#include <algorithm>
#include <vector>

#include "core/common/text.h"
#include "core/common/wiring.h"

namespace nalvo {

NotifyWatch::NotifyWatch(Parts parts) : m_parts(std::move(parts)) {
    requireWired("NotifyWatch", {{"networkName", bool(m_parts.networkName)},
                                 {"announce", bool(m_parts.announce)},
                                 {"raiseEvent", bool(m_parts.raiseEvent)},
                                 {"radarquery", bool(m_parts.radarquery)}});
}

void NotifyWatch::isonquery() {
    const std::string network = m_parts.networkName();
    std::string line = "ISON";
    for (const NotifyRow& row : m_parts.list.rows())
        if (row.watchedOn(network)) line += " " + row.nick;
    if (line != "ISON") m_parts.sender.SendLine(line);
}

void NotifyWatch::isonReply(const std::string& names) {
    std::vector<std::string_view> online;
    for (std::string_view rest = trimBlanks(names); !rest.empty();) {
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        if (blank > 0) online.push_back(rest.substr(0, blank));
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    const auto same = [this](std::string_view a, std::string_view b) {
        return m_parts.sameNick ? m_parts.sameNick(a, b) : equalsNoCase(a, b);
    };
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
        const bool isOn = std::any_of(online.begin(), online.end(),
                                      [&](std::string_view name) { return same(name, nick); });
        if (!list.setOnline(i, m_parts.network, isOn)) continue;
        if (isOn) {
            m_parts.announce(nick, nick + (m_firstQuery ? " is on IRC." : " has joined IRC."));
            m_parts.raiseEvent("a user on your notify list has joined irc", nick);
            m_parts.radarquery(nick);
        } else {
            m_parts.announce(nick, nick + " has Left IRC.");
            m_parts.raiseEvent("a user on your notify list as left irc", nick);
        }
    }
    m_firstQuery = false;
}

void NotifyWatch::clearnotify() {
    m_parts.list.forgetNetwork(m_parts.network);
    m_firstQuery = true;
}

}  // namespace nalvo
