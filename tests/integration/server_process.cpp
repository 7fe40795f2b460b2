/*
 * Runs an installed server program as a child process for one test. start() finds the binary,
 * writes its configuration for a probed free port and launches it, retrying with a new port up to
 * five times. launch() waits until the port takes connections. stop() and restart() kill the
 * process and bring it back on the same port and arguments, and the destructor asks it to end
 * before killing it. m_ok and m_error carry the outcome for ok() and error().
 */
#include "integration/server_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace nalvo::test {

namespace {

std::uint16_t freePort(const QHostAddress& address) {
    QTcpServer probe;
    // Port 0 lets the system pick one. The probe closes when it goes out of scope, which frees the
    // port for the server. The result is 0 when nothing could be bound.
    if (!probe.listen(address, 0)) return 0;
    return probe.serverPort();
}

/// Waits up to ten seconds until a started server takes connections on its port; false when
/// it ends first or never listens.
bool waitUntilListening(QProcess& server, const QHostAddress& address, quint16 port) {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (server.state() != QProcess::Running) return false;
        QTcpSocket probe;
        probe.connectToHost(address, port);
        // Each round takes up to 200 ms to connect plus 50 ms of sleep, so about forty rounds fit
        // in the ten seconds.
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

}  // namespace

void ServerProcess::start(const char* program, const QString& configFile, const ConfigText& config,
                          const QStringList& arguments) {
    m_programName = QString::fromLatin1(program);
    m_arguments = arguments;
    m_binary = QStandardPaths::findExecutable(m_programName, {"/usr/sbin", "/usr/bin"});
    if (m_binary.isEmpty()) {
        m_error = m_programName.toStdString() + " is not installed";
        return;
    }
    // Each attempt probes a new port and rewrites the configuration for it. A failed write returns
    // at once, without retrying.
    for (int attempt = 0; attempt < 5 && !m_ok; ++attempt) {
        m_port = freePort(m_address);
        QFile file(configFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(config(m_port).toUtf8()) < 0) {
            m_error = "cannot write the " + m_programName.toStdString() + " configuration";
            return;
        }
        file.close();
        m_ok = launch();
    }
}

bool ServerProcess::launch() {
    const std::string name = m_programName.toStdString();
    m_process = std::make_unique<QProcess>();
    // Output and errors share one channel, so readAll() below gives both for the error text.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(m_binary, m_arguments);
    if (!m_process->waitForStarted(5000)) {
        m_error = name + " did not start";
        return false;
    }
    if (waitUntilListening(*m_process, m_address, m_port)) return true;
    m_error = name + " did not listen on port " + std::to_string(m_port) + ":\n" +
              m_process->readAll().toStdString();
    // Killed and awaited, so a failed attempt leaves no process behind when the next port is
    // tried.
    m_process->kill();
    m_process->waitForFinished(2000);
    return false;
}

void ServerProcess::stop() {
    if (!m_process) return;
    m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

bool ServerProcess::restart() {
    stop();
    // The port may still be held for a moment by the process that just went.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // m_port is kept, so the server comes back on the port its clients know. Twenty tries 100
        // ms apart give the old port about two seconds to be released.
        if ((m_ok = launch())) return true;
        QThread::msleep(100);
    }
    return false;
}

QString ServerProcess::inFolder(const char* name) const {
    return QString::fromStdString((m_dir / name).string());
}

ServerProcess::~ServerProcess() {
    if (!m_process) return;
    // Asked to end first, so that it closes its connections as a server going down does.
    m_process->terminate();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

}  // namespace nalvo::test
