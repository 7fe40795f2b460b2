#pragma once

#include <QTcpSocket>
#include <string>
#include <vector>

#include "fakes/recording_peers.h"
#include "fakes/recording_prompts.h"
#include "integration/live_pace.h"
#include "integration/spin_loop.h"
#include "qt/qt_clock.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"
#include "support/connection_rig.h"

namespace nalvo::test {

/// Whose timers and clock a live connection runs on: Qt's, or a clock the test moves, so that a
/// reconnect countdown or the send queue's pace is a call to advance() instead of a wait. A
/// burst of more lines than the line loop takes in one turn then also waits for advance().
enum class ConnectionTime { Real, Stepped };

/// The Qt adapters as the connection's ports, and peers that record what it hands on.
struct QtConnectionPorts {
    ConnectionPorts ports(ConnectionTime time) {
        if (time == ConnectionTime::Stepped)
            return {sockets, lookup, steppedTime, steppedTime, prompts};
        return {sockets, lookup, timers, clock, prompts};
    }

    QtClock clock;
    QtTimerFactory timers;
    FakeTime steppedTime;
    QtSocketFactory sockets;
    QtHostLookup lookup;
    RecordingPrompts prompts;
    RecordingPeers peers;
};

/// The client's connection on the real Qt adapters, with a one-server list.
struct LiveConnection : QtConnectionPorts, ConnectionRig {
    explicit LiveConnection(const std::string& host, const std::string& ports,
                            std::vector<std::string> nicks = {"alpha", "beta"},
                            ConnectionTime time = ConnectionTime::Real)
        : ConnectionRig(QtConnectionPorts::ports(time), peers, std::move(nicks)) {
        settings.user.email = "tester@example.net";
        settings.user.name = "Test User";
        settings.connection.queueIntervalMs = kLiveQueueIntervalMs;
        ServerRecord record;
        record.name = "Local";
        record.address = host;
        record.ports = ports;
        tree.setRecord(tree.addServer(*tree.root().children[0]), record);
    }

    const ServerNode& server() { return *tree.root().children[0]->children[0]; }
    bool waitForStatus(const std::string& text, int limitMs = 10000) {
        return spinUntil([&] { return statusShows(text); }, limitMs);
    }
    bool hasStatus(const std::string& text) const { return statusShows(text); }
    std::string statusDump() const {
        std::string all;
        for (const std::string& notice : status.notices())
            all += "  " + notice + "\n";
        return all;
    }
};

/// A second user on the server, speaking raw protocol.
class RawIrcUser {
  public:
    bool logIn(std::uint16_t port, const std::string& nick) {
        m_socket.connectToHost("127.0.0.1", port);
        if (!m_socket.waitForConnected(5000)) return false;
        send("NICK " + nick);
        send("USER " + nick + " 0 * :Other user");
        return waitFor(" 376 ");
    }
    void send(const std::string& line) {
        m_socket.write(QByteArray::fromStdString(line + "\r\n"));
        m_socket.flush();
    }
    /// Waits until the received text holds needle; everything received stays in received().
    bool waitFor(const std::string& needle, int limitMs = 10000) {
        return spinUntil(
            [&] {
                m_received += m_socket.readAll().toStdString();
                return m_received.find(needle) != std::string::npos;
            },
            limitMs);
    }
    const std::string& received() const { return m_received; }
    /// Forgets what was received so far, so the next waitFor sees only newer text.
    void forget() {
        m_received += m_socket.readAll().toStdString();
        m_received.clear();
    }

  private:
    QTcpSocket m_socket;
    std::string m_received;
};

}  // namespace nalvo::test
