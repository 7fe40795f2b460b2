#pragma once

#include <QHostAddress>
#include <QProcess>

namespace nalvo::test {

/// Waits up to ten seconds until a started server takes connections on its port; false when
/// it ends first or never listens.
bool waitUntilListening(QProcess& server, const QHostAddress& address, quint16 port);
/// Asks a server to end, and ends it when it does not within three seconds.
void stopServer(QProcess& server);

}  // namespace nalvo::test
