#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/chat/network_id.h"
#include "core/net/outgoing_message.h"

namespace nalvo {

class IrcSession;

/// The connections of the user's networks as DCC sees them. A chat, a transfer or a
/// file-server visit belongs to the network whose offer or request started it: its offers,
/// answers and notices go out there, and the user's own nickname is the one used there.
class DccNetworks {
  public:
    virtual ~DccNetworks() = default;
    /// That network's connection; nullptr once the network is closed.
    virtual IrcSession* session(NetworkId network) = 0;
    /// The dotted local address of that network's connection, announced in offers.
    virtual std::string localAddress(NetworkId network) = 0;
};

/// Sends a line on the network; nothing once the network is closed.
void sendOn(DccNetworks& networks, NetworkId network, std::string_view command,
            const std::vector<std::string>& params, LastParam last);
/// Whether nick is the user on that network (letters compared without regard to case).
bool isOwnNick(DccNetworks& networks, NetworkId network, std::string_view nick);

}  // namespace nalvo
