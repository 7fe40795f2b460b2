#pragma once

#include <QObject>
#include <map>

#include "core/ports/host_lookup.h"

class QHostInfo;

namespace nalvo {

class FaultGuard;

/// Host lookups with QHostInfo (resolved off the loop thread by Qt). The result carries the
/// first IPv4 address and always arrives from the event loop, never inside lookup().
class QtHostLookup : public HostLookup {
  public:
    /// Results are handed over through the guard, when given one.
    explicit QtHostLookup(FaultGuard* guard = nullptr) : m_guard(guard) {}
    ~QtHostLookup() override;
    QtHostLookup(const QtHostLookup&) = delete;
    QtHostLookup& operator=(const QtHostLookup&) = delete;

    Id lookup(const std::string& host, std::function<void(const LookupResult&)> done) override;
    void cancel(Id id) override;

  private:
    void finish(Id id, const QHostInfo& info);

    FaultGuard* m_guard;
    QObject m_context;  // results for a destroyed lookup object are dropped with it
    std::map<Id, std::function<void(const LookupResult&)>> m_pending;
    Id m_nextId = 1;
};

}  // namespace nalvo
