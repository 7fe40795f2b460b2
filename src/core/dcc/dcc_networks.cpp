/*
 * Helpers that reach a network's IRC connection through DccNetworks, doing nothing, or answering
 * false, once that network has no session.
 */
#include "core/dcc/dcc_networks.h"

#include "core/common/text.h"
#include "core/net/irc_session.h"

namespace nalvo {

void sendOn(DccNetworks& networks, NetworkId network, std::string_view command,
            const std::vector<std::string>& params, LastParam last) {
    if (IrcSession* session = networks.session(network))
        sendMessage(*session, command, params, last);
}

bool isOwnNick(DccNetworks& networks, NetworkId network, std::string_view nick) {
    // A closed network has no session, so no nick counts as the user's there.
    const IrcSession* session = networks.session(network);
    return session && equalsNoCase(nick, session->currentNickname());
}

}  // namespace nalvo
