#include "core/app/network_actions.h"

#include "core/app/nalvo_client.h"
#include "core/app/network_in_view.h"
#include "core/common/program_info.h"
#include "core/ports/prompts.h"
#include "core/settings/server_tree.h"

namespace nalvo {

NetworkActions::NetworkActions(NalvoClient& client, NetworkInView& inView, Prompts& prompts)
    : m_client(client), m_inView(inView), m_prompts(prompts) {
    m_closeRequested = client.conversations().picker().closeNetworkRequested.connect(
        [this](NetworkId id) { closeNetwork(id); });
}

void NetworkActions::closeNetwork(NetworkId id) {
    Network* network = m_client.findNetwork(id);
    if (!network || id == kFirstNetwork) return;
    if (!m_prompts.confirm(
            std::string(kProgramCaption),
            "Close " + nameOf(*network) + "? Its conversations end and it disconnects."))
        return;
    // Closed meanwhile, it stays closed.
    m_client.closeNetwork(id);
}

void NetworkActions::connectToServer(const ServerNode& server) {
    ServerTree& tree = m_client.serverTree();
    if (tree.kind(server) != ServerNodeKind::Server) return;
    Network& network = m_inView.network();
    if (network.connection().canConnect()) {
        network.connection().ConnectToSelectedServer(server);
        return;
    }
    const NetworkId id = network.id();
    const int index = tree.indexOf(server);
    const std::string name = nameOf(network);
    const int choice =
        m_prompts.choose(std::string(kProgramCaption),
                         name + " is in use. Connect to " + tree.description(server) +
                             " in a new network, or replace " + name + "?",
                         {kNewNetwork, kReplace, kCancel});
    // The question let other work in: the list, or the network, may have changed meanwhile.
    const ServerNode* chosen = tree.nodeAt(index);
    if (!chosen || tree.kind(*chosen) != ServerNodeKind::Server) return;
    if (choice == 0) {
        m_client.openNetworkForServer(*chosen);
    } else if (Network* replaced = m_client.findNetwork(id); choice == 1 && replaced) {
        IrcConnection& connection = replaced->connection();
        if (connection.canDisconnect()) connection.Disconnect();
        connection.ConnectToSelectedServer(*chosen);
    }
}

std::string NetworkActions::nameOf(Network& network) const {
    const Tpickeritem* row = m_client.conversations().serverMessages(network.id());
    if (m_client.networkCount() > 1 && row) return row->name;
    return network.connection().host();
}

}  // namespace nalvo
