/*
 * Forwards pending-request results to the parts that act on them: events, ignores, the ban-list
 * window and host lookups. fillNotifyRow writes a finished request's answer into the "radar" row
 * of its nick on the network in Parts, choosing the column by the request's kind.
 */
#include "core/app/client_request_peers.h"

#include "core/commands/dns_lookup.h"
#include "core/events/event_engine.h"
#include "core/ports/prompts.h"
#include "core/settings/ignore_list.h"
#include "core/settings/notify_list.h"

namespace nalvo {

void ClientRequestPeers::raiseEvent(const std::string& name,
                                    const std::vector<std::string>& values) {
    m_parts.events.RaiseEvent(nullptr, name, values);
}

void ClientRequestPeers::ignoreadd(const std::string& nick, const std::string& address,
                                   int minutes) {
    m_parts.ignore.ignoreadd(nick, address, minutes);
}

std::vector<std::string> ClientRequestPeers::showBanList(const std::string& channel,
                                                         const std::vector<std::string>& masks) {
    return m_parts.prompts.banList(channel, masks);
}

// A Whois fills several fields at once, while Ping, Time and Version each fill one column with
// their result. Any other kind returns false without touching the list; otherwise the notify
// list's own return value is passed back.
bool ClientRequestPeers::fillNotifyRow(const Tinquiryitem& request) {
    NotifyList& notify = m_parts.notify;
    const NetworkId network = m_parts.network;
    switch (request.kind) {
        case RequestKind::Whois:
            return notify.fillWhois(network, request.nick, request.realname, request.userhost,
                                    request.server, request.idle, request.channels);
        case RequestKind::Ping:
            return notify.fillAnswer(network, request.nick, NotifyColumn::Ping, request.pingresult);
        case RequestKind::Time:
            return notify.fillAnswer(network, request.nick, NotifyColumn::Time, request.timeresult);
        case RequestKind::Version:
            return notify.fillAnswer(network, request.nick, NotifyColumn::Version,
                                     request.versionresult);
        default:
            return false;
    }
}

void ClientRequestPeers::startHostLookup(std::uint64_t serial, const std::string& host) {
    // The serial is passed on unchanged with the host.
    m_parts.dns.LookupName(serial, host);
}

}  // namespace nalvo
