#pragma once

#include "core/net/irc_message.h"

namespace nalvo {

class ConnectionPeers;
class IrcConnection;

/// Lines the server sends in its own name: the first line that teaches the server's prefix
/// and the accepted nickname, the end of the message of the day that completes the login, the
/// nickname refusals, and the server's notices. Everything else goes on to the numeric
/// replies of the rest of the client.
class NumericHandler {
  public:
    NumericHandler(IrcConnection& connection, ConnectionPeers& peers);

    /// A line that names no target and has nothing after it is not read.
    void HandleServerLine(const IrcMessage& line);

  private:
    void handleFirstLine(const IrcMessage& line);
    void handleNumeric(const IrcMessage& line);

    IrcConnection& m_connection;
    ConnectionPeers& m_peers;
};

}  // namespace nalvo
