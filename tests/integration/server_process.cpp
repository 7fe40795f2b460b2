#include "integration/server_process.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>

namespace nalvo::test {

bool waitUntilListening(QProcess& server, const QHostAddress& address, quint16 port) {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (server.state() != QProcess::Running) return false;
        QTcpSocket probe;
        probe.connectToHost(address, port);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void stopServer(QProcess& server) {
    server.terminate();
    if (!server.waitForFinished(3000)) {
        server.kill();
        server.waitForFinished(2000);
    }
}

}  // namespace nalvo::test
