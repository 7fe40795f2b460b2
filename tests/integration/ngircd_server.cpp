#include "integration/ngircd_server.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace nalvo::test {

namespace {

std::uint16_t freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

QString configText(const std::string& name, std::uint16_t port, const QString& pidFile,
                   const QString& motdFile) {
    QString text;
    text += "[Global]\n";
    text += "Name = " + QString::fromStdString(name) + "\n";
    text += "Info = NalvoIRC test server\n";
    text += "Network = NalvoTest\n";
    text += "Listen = 127.0.0.1\n";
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

NgircdServer::NgircdServer(const std::string& serverName, bool withMotd) : m_name(serverName) {
    const QString binary = QStandardPaths::findExecutable("ngircd", {"/usr/sbin", "/usr/bin"});
    if (binary.isEmpty()) {
        m_error = "ngircd is not installed";
        return;
    }
    // Another process may take the port between probing and binding: try a few ports.
    for (int attempt = 0; attempt < 5 && !m_ok; ++attempt) {
        m_port = freeLoopbackPort();
        const QString configPath = inFolder(m_dir, "ngircd.conf");
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = "cannot write the ngircd configuration";
            return;
        }
        const QString motdFile = withMotd ? QString() : inFolder(m_dir, "no-such.motd");
        config.write(configText(m_name, m_port, inFolder(m_dir, "ngircd.pid"), motdFile).toUtf8());
        config.close();

        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(binary, {"--nodaemon", "--passive", "--config", configPath});
        if (!m_process->waitForStarted(5000)) {
            m_error = "ngircd did not start";
            continue;
        }
        m_ok = waitUntilListening();
        if (!m_ok) {
            m_error = "ngircd did not listen on port " + std::to_string(m_port) + ":\n" +
                      m_process->readAll().toStdString();
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
}

NgircdServer::~NgircdServer() {
    if (!m_process) return;
    m_process->terminate();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

bool NgircdServer::waitUntilListening() {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_process->state() != QProcess::Running) return false;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            probe.abort();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

}  // namespace nalvo::test
