#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "core/app/nalvo_client.h"
#include "dbus/keychain_secret_store.h"
#include "dbus/private_bus.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// A real Secret Service: gnome-keyring-daemon on a private bus, which the process takes for
// its session bus, with a fresh login keyring made and unlocked by a test password.
class KeyringDaemon {
  public:
    KeyringDaemon() {
        if (m_bus.address.isEmpty()) return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address.toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_bus.address);
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_DATA_HOME", m_home.path() + "/data");
        environment.insert("XDG_RUNTIME_DIR", m_home.path());
        m_daemon.setProcessEnvironment(environment);
        m_daemon.start("gnome-keyring-daemon",
                       {"--foreground", "--components=secrets", "--unlock"});
        if (!m_daemon.waitForStarted(10000)) return;
        m_daemon.write("nalvo-test");
        m_daemon.closeWriteChannel();
        const QDBusConnection bus = QDBusConnection::sessionBus();
        running = QTest::qWaitFor(
            [&] {
                return bus.interface() &&
                       bus.interface()->isServiceRegistered("org.freedesktop.secrets").value();
            },
            10000);
    }
    ~KeyringDaemon() {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    bool running = false;

  private:
    PrivateBus m_bus;
    QTemporaryDir m_home;
    QProcess m_daemon;
};

std::string serverList(const std::string& password) {
    return "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
           "6667\x01" +
           password + "\x01Net\x01\n\t\t\t$\x01\n";
}

// Runs a client on the folder: connects to the hub, then closes. Returns what it sent.
std::string connectAndClose(const std::filesystem::path& folder, SecretStore& store,
                            bool editServer) {
    FakePlatform fakes;
    fakes.platform.secrets = &store;
    NalvoClient client(fakes.platform, folder);
    client.startUp();
    ServerNode& hub = *client.serverTree().root().children[0]->children[0];
    client.connection().ConnectToSelectedServer(hub);
    fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    FakeStreamSocket* server = fakes.sockets.lastStream();
    if (!server) return {};
    server->acceptConnection();
    const std::string sent = server->takeWritten();
    if (editServer) client.serverTree().setRecord(hub, client.serverTree().record(hub));
    client.shutDown();
    return sent;
}

TEST(KeychainService, PasswordsGoIntoARealSecretServiceAndComeBack) {
    if (QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty())
        GTEST_SKIP() << "gnome-keyring-daemon is not installed";
    application();
    // The bus stays for the rest of the run: the library under QtKeychain ends the process
    // when its session bus goes away, as a desktop program should at the end of a session.
    static KeyringDaemon keyring;
    ASSERT_TRUE(keyring.running) << "gnome-keyring-daemon did not come up";
    KeychainSecretStore store(std::chrono::seconds(20));
    ASSERT_TRUE(store.available());

    // Bytes as they are, also those that are not UTF-8.
    const std::string secret = "p\xe4ss word";
    ASSERT_TRUE(store.write("nalvo:test:key", secret).ok());
    EXPECT_EQ(store.read("nalvo:test:key").secret, secret);
    ASSERT_TRUE(store.remove("nalvo:test:key").ok());
    const SecretStore::Reading gone = store.read("nalvo:test:key");
    EXPECT_FALSE(gone.secret);
    EXPECT_EQ(gone.error, "no such secret");

    // An old file's password moves into the service on save; the next run reads it back.
    TempFolder folder;
    writeBytes(folder / "nlvsrvs.txt", serverList("hunter2"));
    EXPECT_NE(connectAndClose(folder.path(), store, true).find("PASS hunter2\r\n"),
              std::string::npos);
    EXPECT_EQ(readBytes(folder / "nlvsrvs.txt"),
              serverList("<secret store: nalvo:server:irc.example.net:6667:password>"));
    EXPECT_NE(connectAndClose(folder.path(), store, false).find("PASS hunter2\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace nalvo::test
