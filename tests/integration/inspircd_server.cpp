/*
 * Runs a private InspIRCd for one test. The constructor first writes a message-of-the-day file. It
 * then starts the server through ServerProcess, passing a callback that builds the XML
 * configuration for the port that start chooses. configText binds the server to loopback on that
 * port. It sets a connect class with high limits and no ident or host lookups, names the MOTD
 * file, and adds the IRCv3 modules only when withCap is true. If the MOTD cannot be written,
 * fail() records the error and start is never called.
 */
#include "integration/inspircd_server.h"

#include <QFile>

namespace nalvo::test {

namespace {

// Loaded only when withCap is true. Without them the configuration loads no cap module at all.
constexpr const char* kIrcv3Modules[] = {"botmode",
                                         "cap",
                                         "ircv3",
                                         "ircv3_batch",
                                         "ircv3_capnotify",
                                         "ircv3_chghost",
                                         "ircv3_ctctags",
                                         "ircv3_echomessage",
                                         "ircv3_invitenotify",
                                         "ircv3_msgid",
                                         "ircv3_servertime",
                                         "monitor",
                                         "namesx",
                                         "setname",
                                         "uhnames"};

// port is the value that start passes to the callback, so the configuration always matches the
// port the test connects to.
QString configText(std::uint16_t port, const QString& motdFile, bool withCap) {
    QString text = QStringLiteral(
        "<config format=\"xml\">\n"
        "<server name=\"irc.nalvo.test\" description=\"NalvoIRC test server\" "
        "network=\"NalvoTest\">\n"
        "<admin name=\"Test\" nick=\"test\" email=\"test@example.net\">\n");
    // Accepts only client connections, and only on 127.0.0.1.
    text += QStringLiteral("<bind address=\"127.0.0.1\" port=\"%1\" type=\"clients\">\n").arg(port);
    // The large command rate, threshold and queue sizes let quick test traffic through, and the
    // connect timeout is 60 seconds. Turning off ident and host-name lookups, and the 1-second DNS
    // timeout, keep logins from waiting on lookups.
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

InspircdServer::InspircdServer(bool withCap)
    : ServerProcess(QHostAddress(QHostAddress::LocalHost)) {
    const QString motdPath = inFolder("motd.txt");
    QFile motd(motdPath);
    // QFile::write returns -1 on failure, which the < 0 test catches. The server is not started
    // without its MOTD file.
    if (!motd.open(QIODevice::WriteOnly) || motd.write("Welcome to the IRCv3 test server\n") < 0) {
        fail("cannot write the message of the day");
        return;
    }
    motd.close();
    const QString configPath = inFolder("inspircd.conf");
    // The server refuses to run as root unless told it may (tests in containers do).
    start("inspircd", configPath,
          [&](std::uint16_t port) { return configText(port, motdPath, withCap); },
          {"--config", configPath, "--nofork", "--nopid", "--nolog", "--runasroot"});
}

}  // namespace nalvo::test
