#include "integration/inspircd_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "integration/server_process.h"

namespace nalvo::test {

namespace {

std::uint16_t freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

constexpr const char* kIrcv3Modules[] = {"cap",
                                         "ircv3",
                                         "ircv3_batch",
                                         "ircv3_capnotify",
                                         "ircv3_chghost",
                                         "ircv3_ctctags",
                                         "ircv3_echomessage",
                                         "ircv3_invitenotify",
                                         "ircv3_msgid",
                                         "ircv3_servertime",
                                         "namesx",
                                         "uhnames"};

QString configText(std::uint16_t port, const QString& motdFile, bool withCap) {
    QString text = QStringLiteral(
        "<config format=\"xml\">\n"
        "<server name=\"irc.nalvo.test\" description=\"NalvoIRC test server\" "
        "network=\"NalvoTest\">\n"
        "<admin name=\"Test\" nick=\"test\" email=\"test@example.net\">\n");
    text += QStringLiteral("<bind address=\"127.0.0.1\" port=\"%1\" type=\"clients\">\n").arg(port);
    text += QStringLiteral(
        "<connect name=\"main\" allow=\"*\" timeout=\"60\" pingfreq=\"600\" sendq=\"1048576\" "
        "recvq=\"65536\" localmax=\"1000\" globalmax=\"1000\" maxchans=\"100\" useident=\"no\" "
        "resolvehostnames=\"no\" limit=\"5000\" threshold=\"1000\" commandrate=\"100000\">\n"
        "<options prefixquit=\"Quit: \" defaultmodes=\"not\">\n"
        "<performance softlimit=\"1024\" clonesonconnect=\"no\" quietbursts=\"yes\">\n"
        "<dns timeout=\"1\">\n");
    text += "<files motd=\"" + motdFile + "\">\n";
    if (withCap)
        for (const char* module : kIrcv3Modules)
            text += QStringLiteral("<module name=\"%1\">\n").arg(QLatin1String(module));
    return text;
}

}  // namespace

InspircdServer::InspircdServer(bool withCap) {
    const QString binary = QStandardPaths::findExecutable("inspircd", {"/usr/sbin", "/usr/bin"});
    if (binary.isEmpty()) {
        m_error = "inspircd is not installed";
        return;
    }
    const QString motdPath = QString::fromStdString((m_dir / "motd.txt").string());
    QFile motd(motdPath);
    if (!motd.open(QIODevice::WriteOnly) || motd.write("Welcome to the IRCv3 test server\n") < 0) {
        m_error = "cannot write the message of the day";
        return;
    }
    motd.close();
    // Another process may take the port between probing and binding: try a few ports.
    for (int attempt = 0; attempt < 5 && !m_ok; ++attempt) {
        m_port = freeLoopbackPort();
        const QString configPath = QString::fromStdString((m_dir / "inspircd.conf").string());
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = "cannot write the inspircd configuration";
            return;
        }
        config.write(configText(m_port, motdPath, withCap).toUtf8());
        config.close();

        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // The server refuses to run as root unless told it may (tests in containers do).
        m_process->start(binary,
                         {"--config", configPath, "--nofork", "--nopid", "--nolog", "--runasroot"});
        if (!m_process->waitForStarted(5000)) {
            m_error = "inspircd did not start";
            continue;
        }
        m_ok = waitUntilListening();
        if (!m_ok) {
            m_error = "inspircd did not listen on port " + std::to_string(m_port) + ":\n" +
                      m_process->readAll().toStdString();
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
}

InspircdServer::~InspircdServer() {
    if (m_process) stopServer(*m_process);
}

bool InspircdServer::waitUntilListening() {
    return test::waitUntilListening(*m_process, QHostAddress(QHostAddress::LocalHost), m_port);
}

}  // namespace nalvo::test
