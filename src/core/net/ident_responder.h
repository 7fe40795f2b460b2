#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/net/port_pair.h"
#include "core/ports/socket.h"

namespace nalvo {

class RawConsole;
class StatusLine;
struct Settings;

/// The ident responder on TCP port 113, one for all networks. A network's connection waits
/// for the one identification query its server makes during the login, from the connection
/// to the answer or the teardown; the port listens while at least one network waits. A query
/// names a connection by its two ports and is answered with the user id of the settings for
/// the network it names; the exchange shows in that network's raw console. When the port
/// cannot be had (it needs privileges on most systems), one notice goes to the status line
/// and the logins go on without it.
class IdentResponder {
  public:
    struct Parts {
        SocketFactory& sockets;
        StatusLine& status;
        const Settings& settings;
    };

    /// A network whose connection waits for its server's query.
    struct Waiter {
        NetworkId network = kFirstNetwork;
        PortPair ports;
        /// Where the query and the answer are shown.
        RawConsole* raw = nullptr;
    };

    static constexpr std::uint16_t kPort = 113;
    /// A query is two port numbers; a peer that sends this much without a line end is cut off.
    static constexpr std::size_t kMaxQuery = 512;

    explicit IdentResponder(Parts parts);
    ~IdentResponder();
    IdentResponder(const IdentResponder&) = delete;
    IdentResponder& operator=(const IdentResponder&) = delete;

    /// The network's IRC connection is established: it waits for a query (in place of what
    /// it waited for before), and the port listens.
    void open(const Waiter& waiter);
    /// The network waits no more (teardown); the port closes when no other network waits.
    void close(NetworkId network);
    bool isListening() const;
    bool isWaiting(NetworkId network) const;

  private:
    struct Peer {
        std::unique_ptr<StreamSocket> socket;
        std::string query;
    };

    void listen();
    /// Stops listening and drops every query connection.
    void closeAll();
    void onAccept(std::unique_ptr<StreamSocket> socket);
    void OnIdentQuery(Peer& peer);
    /// Answers query on peer and ends that connection.
    void answer(Peer& peer, const std::string& query);
    void dropPeer(const Peer& peer);
    /// The network a query of these ports is about, if any.
    std::vector<Waiter>::iterator waiterFor(const std::optional<PortPair>& ports);

    Parts m_parts;
    std::vector<Waiter> m_waiting;
    std::unique_ptr<Listener> m_ident;
    // The port could not be had for the networks waiting now; the next login tries again.
    bool m_refused = false;
    std::vector<std::unique_ptr<Peer>> m_peers;
};

}  // namespace nalvo
