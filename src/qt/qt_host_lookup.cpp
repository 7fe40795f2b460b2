#include "qt/qt_host_lookup.h"

#include <QHostAddress>
#include <QHostInfo>

#include "qt/guarded_call.h"

namespace nalvo {

// Lookups are never aborted in Qt: a running resolver call cannot be stopped anyway, and
// QHostInfo::abortHostLookup leaks the callback of the lookup it aborts. A cancelled lookup
// finishes in the background and its result is dropped; results for a destroyed object are
// dropped with m_context.
QtHostLookup::~QtHostLookup() = default;

HostLookup::Id QtHostLookup::lookup(const std::string& host,
                                    std::function<void(const LookupResult&)> done) {
    const Id id = m_nextId++;
    m_pending[id] = std::move(done);
    QHostInfo::lookupHost(QString::fromStdString(host), &m_context,
                          [this, id](const QHostInfo& info) { finish(id, info); });
    return id;
}

void QtHostLookup::cancel(Id id) {
    auto found = m_pending.find(id);
    if (found != m_pending.end()) m_pending.erase(found);
}

void QtHostLookup::finish(Id id, const QHostInfo& info) {
    LookupResult result;
    if (info.error() != QHostInfo::NoError) {
        result.error = static_cast<int>(info.error());
        result.errorText = info.errorString().toStdString();
    } else {
        // IPv4 first where the host has it (DCC offers carry IPv4 numbers); a host with
        // only IPv6 addresses is reached over IPv6.
        for (const QHostAddress& address : info.addresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol) {
                result.address = address.toString().toStdString();
                break;
            }
        }
        for (const QHostAddress& address : info.addresses()) {
            if (!result.address.empty()) break;
            if (address.protocol() == QAbstractSocket::IPv6Protocol)
                result.address = address.toString().toStdString();
        }
        if (result.address.empty()) {
            result.error = static_cast<int>(QHostInfo::HostNotFound);
            result.errorText = "No address for host";
        }
    }
    // Qt may answer from its cache inside lookupHost(); callers are promised a later call.
    QMetaObject::invokeMethod(
        &m_context,
        [this, id, result] {
            auto found = m_pending.find(id);
            if (found == m_pending.end()) return;  // cancelled meanwhile
            auto done = std::move(found->second);
            m_pending.erase(found);
            if (done) guardedCall(m_guard, "a host lookup", [&] { done(result); });
        },
        Qt::QueuedConnection);
}

}  // namespace nalvo
