/*
 * Checks the client's TLS handling against a local QSslServer. A self-signed server certificate is
 * first refused with a prompt, then accepted once, then trusted by its stored fingerprint, and a
 * later changed certificate is refused. A second test checks that a client certificate set in the
 * server record reaches the server. Certificates come from running the openssl tool into a
 * temporary folder, and TlsServer records each session's client-certificate fingerprint and the
 * text it received.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <memory>
#include <vector>

#include "integration/live_connection.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// A self-signed certificate and its key, made with the openssl tool for this test only.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    std::string pemFile;      // certificate and key in one file, as a client certificate
    std::string fingerprint;  // SHA-256, lower-case hex
};

// Runs openssl req to make a self-signed P-256 key and certificate named after name. When openssl
// is missing or fails, the files cannot be opened and a null certificate comes back, which the
// fixture's SetUp asserts against.
TestCertificate makeCertificate(const TempFolder& folder, const std::string& name) {
    const std::string cert = (folder / (name + ".crt")).string();
    const std::string key = (folder / (name + ".key")).string();
    QProcess openssl;
    openssl.start(
        "openssl",
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", QString::fromStdString(key), "-out", QString::fromStdString(cert), "-days", "2",
         "-subj", QString::fromStdString("/CN=" + name + ".nalvo.test")});
    openssl.waitForFinished(20000);
    TestCertificate made;
    QFile certFile(QString::fromStdString(cert));
    QFile keyFile(QString::fromStdString(key));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return made;
    const QByteArray certPem = certFile.readAll();
    const QByteArray keyPem = keyFile.readAll();
    made.certificate = QSslCertificate(certPem, QSsl::Pem);
    // The key is read as an EC key, matching -newkey ec above.
    made.key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    made.pemFile = (folder / (name + ".pem")).string();
    QFile both(QString::fromStdString(made.pemFile));
    if (both.open(QIODevice::WriteOnly)) both.write(certPem + keyPem);
    // toHex gives lower-case hex, the same form the tests compare with the stored trusted
    // fingerprint.
    made.fingerprint = made.certificate.digest(QCryptographicHash::Sha256).toHex().toStdString();
    return made;
}

// "ab12" as the user reads it: "AB:12".
std::string shown(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        // A colon goes before every even index except the first: "ab12cd" gives "AB:12:CD".
        if (i > 0 && i % 2 == 0) text += ':';
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i])));
    }
    return text;
}

// A TLS server on loopback that asks for (but does not require) a client certificate and
// keeps what each client sent and showed.
class TlsServer {
  public:
    explicit TlsServer(const TestCertificate& identity) {
        use(identity);
        // QSslServer makes a connection pending only after its handshake has finished, so the peer
        // certificate can be read here.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket* next = m_server.nextPendingConnection()) {
                auto* socket = qobject_cast<QSslSocket*>(next);
                // An empty string when the client showed no certificate. sessions() counts these
                // entries, one for each finished handshake.
                m_clientCertificates.push_back(socket->peerCertificate().isNull()
                                                   ? std::string()
                                                   : socket->peerCertificate()
                                                         .digest(QCryptographicHash::Sha256)
                                                         .toHex()
                                                         .toStdString());
                QObject::connect(socket, &QSslSocket::readyRead, socket,
                                 [this, socket] { m_received += socket->readAll().toStdString(); });
                // Reads data that arrived before the readyRead connection was made.
                m_received += socket->readAll().toStdString();
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    /// The certificate shown to the clients that come from now on.
    void use(const TestCertificate& identity) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(identity.certificate);
        config.setPrivateKey(identity.key);
        // QueryPeer asks the client for a certificate but lets the handshake go on without one.
        config.setPeerVerifyMode(QSslSocket::QueryPeer);
        // Only handshakes after this call use the new identity.
        m_server.setSslConfiguration(config);
    }
    std::string ports() const { return "+" + std::to_string(m_server.serverPort()); }
    std::size_t sessions() const { return m_clientCertificates.size(); }
    const std::vector<std::string>& clientCertificates() const { return m_clientCertificates; }
    const std::string& received() const { return m_received; }

  private:
    QSslServer m_server;
    std::vector<std::string> m_clientCertificates;
    std::string m_received;
};

class TlsConnection : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
        // A null certificate means makeCertificate could not read openssl's output.
        ASSERT_FALSE(first.certificate.isNull());
        ASSERT_FALSE(second.certificate.isNull());
    }
    ServerRecord record() { return live.tree.record(live.server()); }
    bool connected() { return live.waitForStatus("Connected - Logging In..."); }
    void disconnect() {
        live.connection.Disconnect();
        // Cleared so the next connected() waits for a fresh status line instead of finding the old
        // one.
        live.status.clear();
    }

    // Members are built in declaration order: the folder holds the certificates, the server needs
    // the first certificate and the connection needs the server's port.
    TempFolder folder;
    TestCertificate first = makeCertificate(folder, "first");
    TestCertificate second = makeCertificate(folder, "second");
    TlsServer server{first};
    LiveConnection live{"127.0.0.1", server.ports()};
};

// Refused by default with the reason and the fingerprint, accepted once, then trusted by its
// fingerprint and taken without a question; a server that then shows another certificate is
// refused loudly.
TEST_F(TlsConnection, ASelfSignedServerIsRefusedAcceptedOnceTrustedAndCaughtWhenItChanges) {
    live.connection.ConnectToSelectedServer(live.server());
    // With no answers queued, the prompt is shown and the attempt is given up; canConnect() marks
    // that the attempt has ended.
    ASSERT_TRUE(spinUntil([&] { return !live.prompts.shown.empty(); })) << live.statusDump();
    ASSERT_TRUE(spinUntil([&] { return live.connection.canConnect(); }));
    EXPECT_EQ(live.prompts.shown[0].title, "Certificate Not Trusted");
    EXPECT_NE(live.prompts.shown[0].text.find(shown(first.fingerprint)), std::string::npos)
        << live.prompts.shown[0].text;
    EXPECT_NE(live.prompts.shown[0].text.find("self-signed"), std::string::npos)
        << live.prompts.shown[0].text;
    // Nothing reached the server while its certificate was untrusted.
    EXPECT_EQ(server.received(), "");

    // Answer 1 connects without storing the fingerprint, as the next checks show; answer 2 below
    // connects and stores it.
    live.prompts.choiceAnswers = {1};
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(connected()) << live.statusDump();
    ASSERT_TRUE(
        spinUntil([&] { return server.received().find("NICK alpha") != std::string::npos; }));
    EXPECT_EQ(record().trustedFingerprint, "");
    disconnect();

    live.prompts.choiceAnswers = {2};
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(connected()) << live.statusDump();
    EXPECT_EQ(record().trustedFingerprint, first.fingerprint);
    disconnect();

    const std::size_t asked = live.prompts.shown.size();
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(connected()) << live.statusDump();
    // No new prompt was shown, because the stored fingerprint matched.
    EXPECT_EQ(live.prompts.shown.size(), asked);
    disconnect();

    // From here the server shows the second certificate, which does not match the stored
    // fingerprint.
    server.use(second);
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(spinUntil([&] { return live.prompts.shown.size() > asked; }));
    ASSERT_TRUE(spinUntil([&] { return live.connection.canConnect(); }));
    EXPECT_EQ(live.prompts.shown.back().kind, "message");
    EXPECT_NE(live.prompts.shown.back().text.find("CHANGED"), std::string::npos);
    EXPECT_NE(live.prompts.shown.back().text.find(shown(second.fingerprint)), std::string::npos);
    EXPECT_FALSE(live.hasStatus("Connected - Logging In...")) << live.statusDump();
    // The stored fingerprint is still the first one; the changed certificate was not taken.
    EXPECT_EQ(record().trustedFingerprint, first.fingerprint);
}

// The server's client certificate reaches the server (CertFP).
TEST_F(TlsConnection, TheClientCertificateReachesTheServer) {
    const TestCertificate mine = makeCertificate(folder, "alpha");
    ServerRecord changed = record();
    // Trusting the server's fingerprint in advance lets the connection go ahead without a prompt.
    changed.trustedFingerprint = first.fingerprint;
    changed.clientCertificate = mine.pemFile;
    // Written back into the tree so that the connection reads the changed record.
    live.tree.setRecord(*live.tree.root().children[0]->children[0], changed);
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(connected()) << live.statusDump();
    ASSERT_TRUE(spinUntil([&] { return server.sessions() == 1; }));
    // The server received the certificate from mine.pemFile, identified by its fingerprint.
    EXPECT_EQ(server.clientCertificates()[0], mine.fingerprint);
    live.connection.Disconnect();
    // Waits for the disconnect to finish before the fixture is torn down.
    spinUntil([&] { return !live.connection.isConnected(); });
}

}  // namespace
}  // namespace nalvo::test
