#include "integration/ngircd_server.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "integration/server_process.h"

namespace nalvo::test {

namespace {

std::uint16_t freeLoopbackPort(const QHostAddress& address) {
    QTcpServer probe;
    if (!probe.listen(address, 0)) return 0;
    return probe.serverPort();
}

QString configText(const std::string& name, const std::string& listen, std::uint16_t port,
                   const QString& pidFile, const QString& motdFile) {
    QString text;
    text += "[Global]\n";
    text += "Name = " + QString::fromStdString(name) + "\n";
    text += "Info = NalvoIRC test server\n";
    text += "Network = NalvoTest\n";
    text += "Listen = " + QString::fromStdString(listen) + "\n";
    text += "Ports = " + QString::number(port) + "\n";
    if (motdFile.isEmpty())
        text += "MotdPhrase = Welcome to the NalvoIRC test server\n";
    else
        text += "MotdFile = " + motdFile + "\n";
    text += "PidFile = " + pidFile + "\n";
    if (::geteuid() == 0) text += "ServerUID = nobody\nServerGID = nogroup\n";
    text += "[Limits]\nMaxConnectionsIP = 0\nMaxJoins = 0\nPingTimeout = 600\n";
    text += "[Options]\nDNS = no\nIdent = no\nPAM = no\nAllowRemoteOper = no\n";
    // An operator who may set every channel mode, owner and admin ranks included.
    text += "OperCanUseMode = yes\n";
    text += QString("[Operator]\nName = %1\nPassword = %2\n")
                .arg(NgircdServer::kOperName, NgircdServer::kOperPassword);
    return text;
}

QString inFolder(const TempFolder& folder, const char* name) {
    return QString::fromStdString((folder / name).string());
}

}  // namespace

NgircdServer::NgircdServer(const std::string& serverName, bool withMotd,
                           const std::string& listenAddress)
    : m_name(serverName), m_listen(listenAddress) {
    m_binary = QStandardPaths::findExecutable("ngircd", {"/usr/sbin", "/usr/bin"});
    if (m_binary.isEmpty()) {
        m_error = "ngircd is not installed";
        return;
    }
    const QHostAddress address(QString::fromStdString(m_listen));
    // Another process may take the port between probing and binding: try a few ports.
    for (int attempt = 0; attempt < 5 && !m_ok; ++attempt) {
        m_port = freeLoopbackPort(address);
        m_configPath = inFolder(m_dir, "ngircd.conf");
        QFile config(m_configPath);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = "cannot write the ngircd configuration";
            return;
        }
        const QString motdFile = withMotd ? QString() : inFolder(m_dir, "no-such.motd");
        config.write(
            configText(m_name, m_listen, m_port, inFolder(m_dir, "ngircd.pid"), motdFile).toUtf8());
        config.close();
        m_ok = launch();
    }
}

bool NgircdServer::launch() {
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(m_binary, {"--nodaemon", "--passive", "--config", m_configPath});
    if (!m_process->waitForStarted(5000)) {
        m_error = "ngircd did not start";
        return false;
    }
    if (waitUntilListening()) return true;
    m_error = "ngircd did not listen on port " + std::to_string(m_port) + ":\n" +
              m_process->readAll().toStdString();
    m_process->kill();
    m_process->waitForFinished(2000);
    return false;
}

void NgircdServer::stop() {
    if (!m_process) return;
    m_process->kill();
    m_process->waitForFinished(3000);
    m_process.reset();
}

bool NgircdServer::restart() {
    stop();
    // The port may still be held for a moment by the process that just went.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (launch()) return true;
        QThread::msleep(100);
    }
    return false;
}

NgircdServer::~NgircdServer() {
    if (m_process) stopServer(*m_process);
}

bool NgircdServer::waitUntilListening() {
    return test::waitUntilListening(*m_process, QHostAddress(QString::fromStdString(m_listen)),
                                    m_port);
}

}  // namespace nalvo::test
