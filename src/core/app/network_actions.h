#pragma once

#include <string>

#include "core/common/network_id.h"
#include "core/common/signal.h"

namespace nalvo {

class NalvoClient;
class Network;
class NetworkInView;
class Prompts;
struct ServerNode;

/// What the window's controls do to whole networks, asking the user first where a network
/// would end: closing a further network (the Server menu, a control+click on its server row)
/// and connecting to a server of the server list while the network in view is in use.
class NetworkActions {
  public:
    /// The choices of the question put when the network in view is in use, in order.
    static constexpr const char* kNewNetwork = "Connect in a new network";
    static constexpr const char* kReplace = "Replace";
    static constexpr const char* kCancel = "Cancel";

    NetworkActions(NalvoClient& client, NetworkInView& inView, Prompts& prompts);
    NetworkActions(const NetworkActions&) = delete;
    NetworkActions& operator=(const NetworkActions&) = delete;

    /// Asks "Close <name>?" and closes the network on Yes. The first network never closes.
    void closeNetwork(NetworkId id);
    /// Connects to a server of the server list. The network in view connects to it while it
    /// is idle; while it is connected or connecting, the user chooses a new network for the
    /// server, or the server replacing the one in use, or neither.
    void connectToServer(const ServerNode& server);

  private:
    /// The network as the user knows it: its server row's name, or its host while it is the
    /// only network (its row is then "Server Msgs.").
    std::string nameOf(Network& network) const;

    NalvoClient& m_client;
    NetworkInView& m_inView;
    Prompts& m_prompts;
    Signal<NetworkId>::Connection m_closeRequested;
};

}  // namespace nalvo
