#pragma once

#include <functional>
#include <string>

namespace nalvo {

/// The outcome of a host-name lookup: error 0 and the host's first IPv4 address as dotted
/// text (its first IPv6 address when it has no IPv4 one), or a non-zero error with its text
/// and no address.
struct LookupResult {
    int error = 0;
    std::string errorText;
    std::string address;
};

/// Asynchronous host-name lookup. The result arrives later on the event-loop thread, never
/// from inside lookup(). A cancelled lookup never reports.
class HostLookup {
  public:
    virtual ~HostLookup() = default;

    using Id = int;
    virtual Id lookup(const std::string& host, std::function<void(const LookupResult&)> done) = 0;
    virtual void cancel(Id id) = 0;
};

}  // namespace nalvo
