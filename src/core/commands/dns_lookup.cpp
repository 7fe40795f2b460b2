#include "core/commands/dns_lookup.h"

#include <utility>

#include "core/commands/pending_requests.h"

namespace nalvo {

DnsLookup::DnsLookup(HostLookup& lookup, PendingRequests& requests, RaiseEvent raise)
    : m_lookup(lookup), m_requests(requests), m_raise(std::move(raise)) {}

DnsLookup::~DnsLookup() {
    if (m_running) m_lookup.cancel(*m_running);
}

void DnsLookup::LookupName(std::uint64_t serial, const std::string& host) {
    m_waiting.push_back({serial, host});
    if (!m_running) startNext();
}

void DnsLookup::forget() {
    if (m_running) m_lookup.cancel(*m_running);
    m_running.reset();
    m_waiting.clear();
}

void DnsLookup::startNext() {
    // A question that expired while it waited needs no lookup any more.
    while (!m_waiting.empty() && m_requests.indexOfSerial(m_waiting.front().serial) < 0)
        m_waiting.pop_front();
    if (m_waiting.empty()) return;
    const Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_running =
        m_lookup.lookup(next.host, [this, serial = next.serial](const LookupResult& result) {
            m_running.reset();
            OnHostLookupComplete(serial, result);
            // The answer's event handlers may already have started the next lookup.
            if (!m_running) startNext();
        });
}

void DnsLookup::OnHostLookupComplete(std::uint64_t serial, const LookupResult& result) {
    const int index = m_requests.indexOfSerial(serial);
    if (index < 0) return;
    Tinquiryitem& request = m_requests.at(index);
    if (result.error != 0) {
        // No address to show: the question ends with a note instead of a made-up address.
        m_requests.failLookup(index, result.errorText);
        return;
    }
    request.address = result.address;
    m_raise("Response to my dns", {request.nick, request.address});
    // The event's handlers may have changed the list: complete the same question by identity.
    m_requests.completerequest(m_requests.indexOfSerial(serial));
}

}  // namespace nalvo
