/*
 * Fakes host lookups so a test controls when and how each one finishes. lookup() queues a pending
 * request under a fresh id, and cancel() drops it by id. resolve() and fail() complete every
 * request for a host through its callback.
 */
#include "fakes/fake_host_lookup.h"

#include <algorithm>

namespace nalvo::test {

HostLookup::Id FakeHostLookup::lookup(const std::string& host,
                                      std::function<void(const LookupResult&)> done) {
    // Ids start at 1 and are never reused, so a stale id cancels nothing.
    const Id id = m_nextId++;
    m_pending.push_back({id, host, std::move(done)});
    return id;
}

void FakeHostLookup::cancel(Id id) {
    // Only removed entries are counted, so an answered or unknown id adds 0.
    m_cancelled += static_cast<int>(std::erase_if(m_pending, [id](auto& p) { return p.id == id; }));
}

bool FakeHostLookup::isPending(const std::string& host) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](auto& p) { return p.host == host; });
}

std::vector<std::string> FakeHostLookup::pendingHosts() const {
    std::vector<std::string> hosts;
    for (const Pending& p : m_pending)
        hosts.push_back(p.host);
    return hosts;
}

int FakeHostLookup::resolve(const std::string& host, const std::string& address) {
    return answer(host, {0, {}, address});
}

int FakeHostLookup::fail(const std::string& host, int error, const std::string& text) {
    return answer(host, {error, text, {}});
}

int FakeHostLookup::answer(const std::string& host, const LookupResult& result) {
    // Only lookups pending now are answered; a callback may start or cancel others.
    std::vector<Id> ids;
    for (const Pending& p : m_pending)
        if (p.host == host) ids.push_back(p.id);
    int answered = 0;
    for (Id id : ids) {
        auto found =
            std::find_if(m_pending.begin(), m_pending.end(), [id](auto& p) { return p.id == id; });
        if (found == m_pending.end()) continue;
        // The callback is moved out before erasing, so the callback sees its lookup gone and may
        // start a new one for the same host, which this round leaves pending.
        auto done = std::move(found->done);
        m_pending.erase(found);
        ++answered;
        if (done) done(result);
    }
    return answered;
}

}  // namespace nalvo::test
