#pragma once

#include <string>

#include "core/net/server_line.h"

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

    void HandleServerLine(const std::string& line);

  private:
    void handleFirstLine(const std::string& line);
    void handleNumeric(const ServerShape& shape, const std::string& line);

    IrcConnection& m_connection;
    ConnectionPeers& m_peers;
};

}  // namespace nalvo
