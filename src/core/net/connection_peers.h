#pragma once

#include <string>

#include "core/net/server_line.h"

namespace nalvo {

/// The parts of the client that the IRC connection hands work to: lines for the message
/// handlers, and its share of login completion and teardown. Every call does nothing until
/// the subsystem behind it is part of the client; the composition root overrides them as
/// subsystems arrive.
class ConnectionPeers {
  public:
    virtual ~ConnectionPeers() = default;

    // Lines the connection does not handle itself.
    /// A line from another user (a message, join, mode...).
    virtual void handleUserLine(const std::string& /*line*/) {}
    /// A numeric reply or notice in the server's name that the login does not need.
    virtual void handleServerReply(const ServerShape& /*shape*/, const std::string& /*line*/) {}
    /// A notice of the server itself, for the server-messages conversation.
    virtual void serverMessage(const std::string& /*text*/) {}

    /// A named event for the script engine and the event sounds.
    virtual void raiseEvent(const std::string& /*name*/) {}
    /// One connect command, for the slash-command interpreter.
    virtual void runCommand(const std::string& /*command*/) {}

    // Login: the connection is established, then the login completes.
    virtual void openIdentListener() {}
    virtual void setJoinSelectedEnabled(bool /*on*/) {}
    /// Resets the lag counters, sends the first notify query and starts the lag timer.
    virtual void startLagTimer() {}
    virtual void setChannelListEnabled(bool /*on*/) {}
    virtual void startFileServerIfOn() {}

    // Teardown, in the order the connection calls them.
    virtual void stopLagTimer() {}
    virtual void discardRequests() {}
    virtual void forgetHostLookup() {}
    virtual void resetDccPrompts() {}
    virtual void clearNotifyStatus() {}
    virtual void clearServerView() {}
    virtual void stopFileServer() {}
    virtual void closeDccConnections() {}
    virtual void closeIdentListener() {}
    virtual void closeConversations() {}
    virtual void showFirstPickerRow() {}
};

}  // namespace nalvo
