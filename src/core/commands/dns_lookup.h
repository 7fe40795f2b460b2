#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/host_lookup.h"

namespace nalvo {

class PendingRequests;

/// The host-name lookup of the user's "/dns" questions: one at a time, its answer handed to
/// the waiting "dns" question.
class DnsLookup {
  public:
    using RaiseEvent =
        std::function<void(const std::string& name, const std::vector<std::string>& values)>;

    DnsLookup(HostLookup& lookup, PendingRequests& requests, RaiseEvent raise);
    ~DnsLookup();
    DnsLookup(const DnsLookup&) = delete;
    DnsLookup& operator=(const DnsLookup&) = delete;

    /// Starts looking up host; a lookup still running is abandoned, so an old answer can
    /// never fill a newer question.
    void LookupName(const std::string& host);
    /// The connection went down: the running lookup is abandoned and its nick forgotten.
    void forget();
    bool isRunning() const { return m_running.has_value(); }

  private:
    void OnHostLookupComplete(const LookupResult& result);

    HostLookup& m_lookup;
    PendingRequests& m_requests;
    RaiseEvent m_raise;
    std::optional<HostLookup::Id> m_running;
};

}  // namespace nalvo
