#include "core/net/numeric_handler.h"

#include "core/net/connection_peers.h"
#include "core/net/irc_connection.h"

namespace nalvo {

namespace {
// Word 1 of the raw rest, when the rest has a blank after it (the error rows need one).
bool firstWord(const ServerShape& shape, std::string& word) {
    const std::size_t blank = shape.rest.find(' ');
    if (blank == std::string::npos) return false;
    word = shape.rest.substr(0, blank);
    return true;
}
}  // namespace

NumericHandler::NumericHandler(IrcConnection& connection, ConnectionPeers& peers)
    : m_connection(connection), m_peers(peers) {}

void NumericHandler::HandleServerLine(const std::string& line) {
    if (m_connection.awaitingNickname()) {
        handleFirstLine(line);
        return;
    }
    const std::optional<ServerShape> shape = ServerLine::serverShape(line);
    if (shape) handleNumeric(*shape, line);
}

// Until the server names the nickname it accepted, lines to "AUTH" (and notices to "*")
// are handled as usual and the next line is again taken as the first one.
void NumericHandler::handleFirstLine(const std::string& line) {
    if (m_connection.serverPrefix().empty())
        m_connection.learnServerPrefix(line.substr(0, line.find(' ')));
    const std::optional<ServerShape> shape = ServerLine::serverShape(line);
    if (!shape) return;
    const bool refused = shape->command == "433" || shape->command == "432";
    if (shape->target == "*" && refused) {
        m_connection.firstNicknameRefused();
        return;
    }
    if (toLowerAscii(shape->target) == "auth" || shape->target == "*") {
        handleNumeric(*shape, line);
        return;
    }
    m_connection.nicknameAccepted(shape->target);
}

void NumericHandler::handleNumeric(const ServerShape& shape, const std::string& line) {
    const std::string& command = shape.command;
    std::string word;
    if (command == "NOTICE") {
        m_peers.serverMessage(shape.trailing);
    } else if (command == "005") {
        m_connection.readServerFeatures(shape.rest);
        m_peers.handleServerReply(shape, line);
    } else if (command == "376") {
        m_connection.loginComplete(shape.target);
    } else if (command == "422") {
        // A server without a message of the day ends the login here instead of with 376.
        m_peers.handleServerReply(shape, line);
        m_connection.loginComplete(shape.target);
    } else if (command == "432") {
        if (firstWord(shape, word))
            m_connection.showStatus("ERROR: " + word + " cannot be used as a Nickname.");
    } else if (command == "433") {
        if (firstWord(shape, word)) m_connection.nicknameInUse(word);
    } else if (command == "436") {
        if (firstWord(shape, word))
            m_connection.showStatus("ERROR: " + word +
                                    " collided with another user's Nickname and was removed.");
    } else {
        m_peers.handleServerReply(shape, line);
    }
}

}  // namespace nalvo
