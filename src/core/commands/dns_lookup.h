#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/host_lookup.h"

namespace nalvo {

class PendingRequests;

/// The host-name lookups of the user's "/dns" questions. They run one at a time, in the order
/// asked; each answer goes to the "dns" question it was started for, so a second lookup never
/// takes the place of the first one's answer.
class DnsLookup {
  public:
    using RaiseEvent =
        std::function<void(const std::string& name, const std::vector<std::string>& values)>;

    DnsLookup(HostLookup& lookup, PendingRequests& requests, RaiseEvent raise);
    ~DnsLookup();
    DnsLookup(const DnsLookup&) = delete;
    DnsLookup& operator=(const DnsLookup&) = delete;

    /// Looks up host for the "dns" question with this serial, after the lookups asked before.
    void LookupName(std::uint64_t serial, const std::string& host);
    /// The connection went down: the running lookup is abandoned and the waiting ones dropped.
    void forget();
    bool isRunning() const { return m_running.has_value(); }

  private:
    struct Waiting {
        std::uint64_t serial = 0;
        std::string host;
    };

    void startNext();
    void OnHostLookupComplete(std::uint64_t serial, const LookupResult& result);

    HostLookup& m_lookup;
    PendingRequests& m_requests;
    RaiseEvent m_raise;
    std::deque<Waiting> m_waiting;
    std::optional<HostLookup::Id> m_running;
};

}  // namespace nalvo
