#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/ports/host_lookup.h"

namespace nalvo::test {

/// Host lookups that stay pending until the test answers them by host name.
class FakeHostLookup : public HostLookup {
  public:
    Id lookup(const std::string& host, std::function<void(const LookupResult&)> done) override;
    void cancel(Id id) override;

    bool isPending(const std::string& host) const;
    std::size_t pendingCount() const { return m_pending.size(); }
    /// The hosts of the pending lookups, oldest first.
    std::vector<std::string> pendingHosts() const;
    /// How many lookups were cancelled so far.
    int cancelledCount() const { return m_cancelled; }

    /// Answers every pending lookup of host with address; returns how many were answered.
    int resolve(const std::string& host, const std::string& address);
    /// Fails every pending lookup of host; returns how many were answered.
    int fail(const std::string& host, int error = 1, const std::string& text = "Host not found");

  private:
    struct Pending {
        Id id;
        std::string host;
        std::function<void(const LookupResult&)> done;
    };
    int answer(const std::string& host, const LookupResult& result);

    std::vector<Pending> m_pending;
    Id m_nextId = 1;
    int m_cancelled = 0;
};

}  // namespace nalvo::test
