#include "integration/ngircd_server.h"

#include <unistd.h>

namespace nalvo::test {

namespace {

QString configText(const std::string& name, const std::string& network, const std::string& listen,
                   std::uint16_t port, const QString& pidFile, const QString& motdFile) {
    QString text;
    text += "[Global]\n";
    text += "Name = " + QString::fromStdString(name) + "\n";
    text += "Info = NalvoIRC test server\n";
    text += "Network = " + QString::fromStdString(network) + "\n";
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

}  // namespace

NgircdServer::NgircdServer(const std::string& serverName, bool withMotd,
                           const std::string& listenAddress, const std::string& network)
    : ServerProcess(QHostAddress(QString::fromStdString(listenAddress))), m_name(serverName) {
    const QString configPath = inFolder("ngircd.conf");
    const QString pidFile = inFolder("ngircd.pid");
    const QString motdFile = withMotd ? QString() : inFolder("no-such.motd");
    start("ngircd", configPath,
          [&](std::uint16_t port) {
              return configText(m_name, network, listenAddress, port, pidFile, motdFile);
          },
          {"--nodaemon", "--passive", "--config", configPath});
}

}  // namespace nalvo::test
