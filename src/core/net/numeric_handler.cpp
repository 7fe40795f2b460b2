#include "core/net/numeric_handler.h"

#include "core/common/text.h"
#include "core/net/connection_peers.h"
#include "core/net/irc_connection.h"

namespace nalvo {

namespace {
// A reply read by its target and what follows it.
bool readable(const IrcMessage& line) {
    return line.params.size() >= 2;
}
}  // namespace

NumericHandler::NumericHandler(IrcConnection& connection, ConnectionPeers& peers)
    : m_connection(connection), m_peers(peers) {}

void NumericHandler::HandleServerLine(const IrcMessage& line) {
    if (m_connection.awaitingNickname()) {
        handleFirstLine(line);
        return;
    }
    if (readable(line)) handleNumeric(line);
}

// Until the server names the nickname it accepted, lines to "AUTH" (and notices to "*")
// are handled as usual and the next line is again taken as the first one.
void NumericHandler::handleFirstLine(const IrcMessage& line) {
    if (m_connection.serverPrefix().empty()) m_connection.learnServerPrefix(":" + line.source);
    if (!readable(line)) return;
    const std::string& target = line.target();
    const bool refused = line.command == "433" || line.command == "432";
    if (target == "*" && refused) {
        m_connection.firstNicknameRefused();
        return;
    }
    if (toLowerAscii(target) == "auth" || target == "*") {
        handleNumeric(line);
        return;
    }
    m_connection.nicknameAccepted(target);
}

void NumericHandler::handleNumeric(const IrcMessage& line) {
    const std::string& command = line.command;
    // The nick a refusal names comes before the text that explains it.
    const bool named = line.params.size() > 2;
    const std::string& nick = line.param(1);
    if (command == "NOTICE") {
        m_peers.servermessage(std::string(line.text()));
    } else if (command == "005") {
        m_connection.readServerFeatures(line.rest());
        m_peers.handleServerReply(line);
    } else if (command == "376") {
        m_connection.loginComplete(line.target());
    } else if (command == "422") {
        // A server without a message of the day ends the login here instead of with 376.
        m_peers.handleServerReply(line);
        m_connection.loginComplete(line.target());
    } else if (command == "432") {
        if (named) m_connection.showStatus("ERROR: " + nick + " cannot be used as a Nickname.");
    } else if (command == "433") {
        if (named) m_connection.nicknameInUse(nick);
    } else if (command == "436") {
        if (named)
            m_connection.showStatus("ERROR: " + nick +
                                    " collided with another user's Nickname and was removed.");
    } else {
        m_peers.handleServerReply(line);
    }
}

}  // namespace nalvo
