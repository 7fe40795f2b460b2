#include "core/app/client_request_peers.h"

#include "core/app/null_subsystems.h"
#include "core/commands/dns_lookup.h"
#include "core/events/event_engine.h"
#include "core/ports/prompts.h"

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

bool ClientRequestPeers::fillNotifyRow(const Tinquiryitem& request) {
    return m_parts.notify.fillRow(request);
}

void ClientRequestPeers::startHostLookup(std::uint64_t serial, const std::string& host) {
    m_parts.dns.LookupName(serial, host);
}

}  // namespace nalvo
