#include "core/commands/dns_lookup.h"

#include <utility>

#include "core/commands/pending_requests.h"

namespace nalvo {

DnsLookup::DnsLookup(HostLookup& lookup, PendingRequests& requests, RaiseEvent raise)
    : m_lookup(lookup), m_requests(requests), m_raise(std::move(raise)) {}

DnsLookup::~DnsLookup() {
    if (m_running) m_lookup.cancel(*m_running);
}

void DnsLookup::LookupName(const std::string& host) {
    if (m_running) m_lookup.cancel(*m_running);
    m_running = m_lookup.lookup(host, [this](const LookupResult& result) {
        m_running.reset();
        OnHostLookupComplete(result);
    });
}

void DnsLookup::forget() {
    if (m_running) m_lookup.cancel(*m_running);
    m_running.reset();
    m_requests.clearHostLookupNick();
}

void DnsLookup::OnHostLookupComplete(const LookupResult& result) {
    const int index = m_requests.findrequest("dns", m_requests.hostlookupnick());
    m_requests.clearHostLookupNick();
    if (index < 0) return;
    Tinquiryitem& request = m_requests.at(index);
    if (result.error != 0) {
        // No address to show: the question ends with a note instead of a made-up address.
        m_requests.failLookup(index, result.errorText);
        return;
    }
    request.address = result.address;
    const std::uint64_t serial = request.serial;
    m_raise("Response to my dns", {request.nick, request.address});
    // The event's handlers may have changed the list: complete the same question by identity.
    m_requests.completerequest(m_requests.indexOfSerial(serial));
}

}  // namespace nalvo
