/*
 * Test helpers that start D-Bus on a private session bus. Tests call application() before using Qt
 * D-Bus, and each PrivateBus runs its own dbus-daemon in a temporary folder.
 */
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace nalvo::test {

// Qt requires argc and argv to outlive the application, so all three are static and the
// application is made once per process.
inline QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "dbus_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

/// A private session bus for one test, gone with it.
class PrivateBus {
  public:
    PrivateBus() {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       "--address=unix:path=" + m_folder.path() + "/bus"});
        // The daemon prints its address on stdout. If nothing comes within 10 s, address stays
        // empty, which tests check.
        if (m_daemon.waitForReadyRead(10000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address;

  private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

}  // namespace nalvo::test
