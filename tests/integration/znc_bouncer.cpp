#include "integration/znc_bouncer.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>

namespace nalvo::test {

namespace {

QString configText(std::uint16_t port, std::uint16_t upstreamPort, const std::string& channel) {
    QString text;
    text += "Version = 1.8.0\n";
    text += "<Listener loopback>\n";
    text += "\tHost = 127.0.0.1\n\tIPv4 = true\n\tIPv6 = false\n\tSSL = false\n";
    text += "\tAllowIRC = true\n\tAllowWeb = false\n";
    text += "\tPort = " + QString::number(port) + "\n";
    text += "</Listener>\n";
    text += "<User alpha>\n";
    text += "\tPass = plain#secret\n\tAdmin = true\n";
    text += "\tNick = alpha\n\tAltNick = alpha_\n\tIdent = alpha\n\tRealName = Test User\n";
    text += "\tAutoClearChanBuffer = false\n\tAutoClearQueryBuffer = false\n";
    text += "\tChanBufferSize = 100\n";
    // Answered by the bouncer itself: tests learn from it that it has read what came before.
    text += "\tCTCPReply = VERSION the test bouncer\n";
    text += "\t<Network test>\n";
    text += "\t\tServer = 127.0.0.1 " + QString::number(upstreamPort) + "\n";
    text += "\t\t<Chan " + QString::fromStdString(channel) + ">\n\t\t</Chan>\n";
    text += "\t</Network>\n";
    text += "</User>\n";
    return text;
}

}  // namespace

ZncBouncer::ZncBouncer(std::uint16_t upstreamPort, const std::string& channel)
    : ServerProcess(QHostAddress::LocalHost) {
    const QString dataDir = inFolder("");
    QDir().mkpath(inFolder("configs"));
    QStringList arguments = {"--foreground", "--datadir", dataDir};
    const char* program = "znc";
    if (::geteuid() == 0) {
        // Run as root, ZNC waits half a minute before it starts; as nobody it starts at once,
        // in a folder and with a configuration (which it opens to write) that nobody may write.
        namespace fs = std::filesystem;
        const QString config = inFolder("configs/znc.conf");
        QFile(config).open(QIODevice::WriteOnly);
        for (const QString& folder : {dataDir, inFolder("configs")})
            fs::permissions(folder.toStdString(), fs::perms::all);
        using enum fs::perms;
        fs::permissions(config.toStdString(), owner_read | owner_write | group_read | group_write |
                                                  others_read | others_write);
        if (QStandardPaths::findExecutable("znc", {"/usr/bin"}).isEmpty()) {
            fail("znc is not installed");
            return;
        }
        arguments =
            QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "znc"} + arguments;
        program = "setpriv";
    }
    start(
        program, inFolder("configs/znc.conf"),
        [&](std::uint16_t port) { return configText(port, upstreamPort, channel); }, arguments);
}

}  // namespace nalvo::test
