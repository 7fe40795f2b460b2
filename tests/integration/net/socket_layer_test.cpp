/*
 * Runs TBasicClientSocket over the Qt socket factory, host lookup and timers against loopback
 * listeners, writing every callback down as a string in events so that a test can compare the
 * exact sequence. makeClient wires the callbacks for a given tick source, listen opens a listener
 * on a free port and keeps every accepted peer, and connect sets address, port, timeout and TLS
 * and then calls Connect. The tests then spin the Qt event loop until a condition holds, and some
 * spin a little longer to catch events that arrive late.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/net/basic_client_socket.h"
#include "fakes/fake_time.h"
#include "integration/spin_loop.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_listener.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using Events = std::vector<std::string>;

// A client socket on real Qt sockets whose events are written down in order.
class SocketLayerTest : public ::testing::Test {
  protected:
    // The explicit resets happen before spinFor, so deferred deletions run while the factory,
    // lookup and timers members still exist.
    ~SocketLayerTest() override {
        client.reset();
        peers.clear();
        listener.reset();
        spinFor(20);  // let closed sockets delete themselves
    }

    // The ticks passed in drive the connect timeout: Qt timers, or a FakeTime that the test moves
    // itself.
    void makeClient(SocketTimeouts& ticks) {
        client = std::make_unique<TBasicClientSocket>(sockets, lookup, ticks);
        client->OnConnect = [this] { events.push_back("connect"); };
        client->OnRead = [this] {
            // Each read event takes one chunk and logs its size; the 600-byte test shows chunks of
            // at most 255 bytes (255, 255, 90).
            const std::string chunk = client->ReceiveChunk();
            events.push_back("read " + std::to_string(chunk.size()));
            received += chunk;
        };
        client->OnDisconnect = [this] { events.push_back("disconnect"); };
        client->OnTimeOut = [this] { events.push_back("timeout"); };
        client->OnConnectFailed = [this](const std::string& m) { events.push_back(m); };
        client->OnAsyncComplete = [this](const TAsyncHostInfo& info) {
            events.push_back(std::to_string(info.error) + " '" + info.address + "'");
        };
    }

    // Listens on a free loopback port and keeps every accepted peer.
    std::uint16_t listen() {
        listener = sockets.createListener();
        listener->setAcceptHandler(
            [this](std::unique_ptr<StreamSocket> peer) { peers.push_back(std::move(peer)); });
        SocketError error;
        // Port 0 lets the system choose a free port, and port() returns the one that was bound.
        EXPECT_TRUE(listener->listen("127.0.0.1", 0, error)) << error.text;
        return listener->port();
    }

    // timeOut 0 means no timeout event at all, as the stalled-handshake test checks.
    void connect(std::uint16_t port, int timeOut = 0, TlsOptions tls = {}) {
        client->setAddress("127.0.0.1");
        client->setPort(std::to_string(port));
        client->setTimeOut(timeOut);
        client->setTls(std::move(tls));
        client->Connect();
    }

    QtSocketFactory sockets;
    QtHostLookup lookup;
    QtTimerFactory timers;
    SocketTimeouts realTicks{timers};
    std::unique_ptr<Listener> listener;
    std::vector<std::unique_ptr<StreamSocket>> peers;
    std::unique_ptr<TBasicClientSocket> client;
    Events events;
    std::string received;
};

TEST_F(SocketLayerTest, ClientAndAcceptedPeerExchangeBytesUntilThePeerCloses) {
    makeClient(realTicks);
    connect(listen(), 60);
    ASSERT_TRUE(spinUntil([&] { return client->isConnected() && peers.size() == 1; }));
    EXPECT_EQ(client->LocalAddress(), "127.0.0.1");
    StreamSocket& peer = *peers[0];
    EXPECT_TRUE(peer.isConnected());

    // SendBytes returns the count written: 12 bytes for "NICK alpha\r\n".
    EXPECT_EQ(client->SendBytes("NICK alpha\r\n"), 12u);
    ASSERT_TRUE(spinUntil([&] { return peer.bytesAvailable() == 12; }));
    EXPECT_EQ(peer.read(100), "NICK alpha\r\n");

    std::string burst;
    // The burst covers every byte value, zero included, so binary data must come through
    // unchanged.
    for (int i = 0; i < 600; ++i)
        burst.push_back(static_cast<char>(i % 256));
    peer.write(burst);
    ASSERT_TRUE(spinUntil([&] { return received.size() == burst.size(); }));
    EXPECT_EQ(received, burst);

    peer.close();
    ASSERT_TRUE(spinUntil([&] { return !client->isConnected(); }));
    // The extra spin would catch any event that follows the disconnect.
    spinFor(50);
    EXPECT_EQ(events, (Events{"connect", "read 255", "read 255", "read 90", "disconnect"}));
}

TEST_F(SocketLayerTest, HandlersMayDestroyTheListenerOrTheClientFromInsideTheirEvent) {
    makeClient(realTicks);
    listener = sockets.createListener();
    // The listener destroys itself inside its own accept handler, and below the client destroys
    // itself inside OnRead; the test passes if neither crashes and the peer sees the close.
    listener->setAcceptHandler([this](std::unique_ptr<StreamSocket> peer) {
        peers.push_back(std::move(peer));
        listener.reset();
    });
    SocketError error;
    ASSERT_TRUE(listener->listen("127.0.0.1", 0, error));
    connect(listener->port());
    ASSERT_TRUE(spinUntil([&] { return client->isConnected() && !listener; }));

    client->OnRead = [this] {
        client->ReceiveChunk();
        client.reset();
    };
    peers[0]->write(std::string(600, 'x'));
    ASSERT_TRUE(spinUntil([&] { return !client; }));
    ASSERT_TRUE(spinUntil([&] { return !peers[0]->isConnected(); }));  // our side closed
}

TEST_F(SocketLayerTest, LookupGivesTheFirstIpv4AddressOrANonZeroError) {
    makeClient(realTicks);
    struct Case {
        const char* host;
        bool found;
    };
    for (const Case& c :
         {Case{"localhost", true}, Case{"127.0.0.1", true}, Case{"nonexistent.invalid", false}}) {
        SCOPED_TRACE(c.host);
        events.clear();
        client->LookupName(c.host);
        EXPECT_TRUE(events.empty());  // never answered from inside LookupName
        ASSERT_TRUE(spinUntil([&] { return !events.empty(); }, 30000));
        if (c.found) {
            EXPECT_EQ(events, (Events{"0 '127.0.0.1'"}));
        } else {
            // A failed lookup gives a non-zero error and an empty address.
            EXPECT_NE(events[0].substr(0, 2), "0 ");
            EXPECT_TRUE(events[0].ends_with(" ''")) << events[0];
        }
    }

    // A new lookup cancels the outstanding one: only the second answers.
    events.clear();
    // The first lookup would fail slowly and the second answers at once; the 200 ms spin after it
    // gives a late answer to the cancelled one time to show up.
    client->LookupName("nonexistent.invalid");
    client->LookupName("127.0.0.1");
    ASSERT_TRUE(spinUntil([&] { return !events.empty(); }, 30000));
    spinFor(200);
    EXPECT_EQ(events, (Events{"0 '127.0.0.1'"}));
}

TEST_F(SocketLayerTest, RefusedPortIsAFailureWithTheErrnoTextNeverAConnect) {
    makeClient(realTicks);
    client->Close();  // never connected: nothing happens
    // Listening and then closing yields a port that nothing listens on.
    const std::uint16_t port = listen();
    listener.reset();
    connect(port, 60);
    EXPECT_TRUE(events.empty());  // the outcome comes from the event loop
    ASSERT_TRUE(spinUntil([&] { return !events.empty(); }));
    spinFor(50);
    // The failure text carries the errno number and its text, and no connect or disconnect event
    // comes with it.
    EXPECT_EQ(events, (Events{"Error 111 (Connection refused) connecting"}));
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(client->isConnecting());
}

TEST_F(SocketLayerTest, StalledTlsHandshakeTimesOutOnTheSharedTick) {
    // The listener accepts and never answers, so the handshake never completes. The tick
    // comes from fake time while the Qt loop carries the socket traffic.
    for (int timeOut : {3, 0}) {
        // Runs twice: with a 3-second timeout, and with 0, which must never time out.
        SCOPED_TRACE("TimeOut " + std::to_string(timeOut));
        FakeTime time;
        SocketTimeouts fakeTicks(time);
        makeClient(fakeTicks);
        events.clear();
        peers.clear();
        // The plain listener never speaks TLS, so the handshake stalls.
        connect(listen(), timeOut, {true, "localhost"});
        ASSERT_TRUE(spinUntil([&] { return peers.size() == 1; }));
        spinFor(50);
        // Two seconds are not enough for a timeout of 3; one more second fires it, but only when
        // timeOut is above zero.
        time.advanceSeconds(2);
        EXPECT_TRUE(events.empty());
        time.advanceSeconds(1);
        EXPECT_EQ(events, timeOut > 0 ? Events{"timeout"} : Events{});
        time.advanceSeconds(600);
        EXPECT_TRUE(client->isConnecting());  // the layer leaves closing to the handler
        // The client is closed and freed in each round, before its FakeTime goes out of scope at
        // the end of the loop body.
        client->Close();
        client.reset();
    }
}

TEST_F(SocketLayerTest, ListenOnAPortInUseReportsEaddrinuse) {
    const std::uint16_t port = listen();
    auto second = sockets.createListener();
    SocketError error;
    // The second listener asks for the port the first holds; both the error's code and its text
    // come from errno.
    EXPECT_FALSE(second->listen("127.0.0.1", port, error));
    EXPECT_EQ(error.code, EADDRINUSE);
    EXPECT_EQ(error.text, "Address already in use");
}

// A TLS server with a self-signed certificate made by the openssl tool for this test.
class SelfSignedServer : public QTcpServer {
  public:
    // Generates a one-day RSA key and a certificate for CN=localhost into folder and loads them;
    // it returns false if the tool is missing, fails, takes over 60 seconds or leaves unreadable
    // files, and the test then skips.
    bool load(const QString& folder) {
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (openssl.isEmpty()) return false;
        QProcess tool;
        tool.start(openssl,
                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                    "/CN=localhost", "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem"});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return false;
        const auto certs = QSslCertificate::fromPath(folder + "/cert.pem");
        QFile keyFile(folder + "/key.pem");
        if (certs.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) return false;
        m_cert = certs.first();
        m_key = QSslKey(&keyFile, QSsl::Rsa);
        return !m_key.isNull();
    }

  protected:
    // Each accepted connection becomes a QSslSocket owned by the server, so it is freed with it,
    // and starts the server side of the handshake with the generated certificate.
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
    }

  private:
    QSslCertificate m_cert;
    QSslKey m_key;
};

TEST_F(SocketLayerTest, UntrustedTlsCertificateFailsTheConnectNamingTheReason) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS backend";
    TempFolder folder;
    SelfSignedServer server;
    if (!server.load(QString::fromStdString(folder.path().string())))
        GTEST_SKIP() << "openssl tool not available";
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    makeClient(realTicks);
    // The host name matches the certificate's CN, but the certificate is self-signed, so
    // verification fails.
    connect(server.serverPort(), 60, {true, "localhost"});
    ASSERT_TRUE(spinUntil([&] { return !events.empty(); }));
    spinFor(50);
    // Exactly one event: the failure, with no connect before it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].starts_with("Error (TLS certificate verification failed: ")) << events[0];
    EXPECT_NE(events[0].find("self-signed"), std::string::npos) << events[0];
    EXPECT_FALSE(client->isConnecting());
}

}  // namespace
}  // namespace nalvo::test
