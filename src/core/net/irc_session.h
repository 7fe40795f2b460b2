#pragma once

#include <string>
#include <string_view>

#include "core/common/line_sender.h"
#include "core/common/server_features.h"
#include "core/net/asker.h"

namespace nalvo {

/// What the handlers of server lines and of the user's commands need of the connection: the
/// sender, the nickname in use, and the server's name.
class IrcSession : public LineSender {
  public:
    /// Sends a line the client writes by itself in answer to asker (a CTCP reply, the away
    /// text): like SendLine, but dropped while it waits in the send queue if asker becomes
    /// ignored.
    virtual void sendAnswer(const Asker& asker, const std::string& line) = 0;
    /// The state "connected": lines go out (from the connection until the teardown).
    virtual bool isConnected() const = 0;
    /// The nickname every handler compares with to decide whether a line concerns the user.
    virtual std::string currentNickname() const = 0;
    /// The server confirmed a nickname change of the user's own.
    virtual void setCurrentNickname(const std::string& nick) = 0;
    /// The user asks for another nickname: taken at once while disconnected, else asked of
    /// the server.
    virtual void ChangeNickname(const std::string& nick) = 0;
    /// The host name of the server, as the user gave it.
    virtual std::string serverHost() const = 0;
    /// The user quits with a reason of their own ("/quit reason"): QUIT with it, then the
    /// connection is torn down as the disconnect button does.
    virtual void Quit(const std::string& reason) = 0;
    /// The server sends the user's own messages back (echo-message): they are shown when
    /// that copy arrives, not when they are sent.
    virtual bool echoesMessages() const { return false; }
    /// A capability negotiated with the server is on ("setname", "message-tags").
    virtual bool capabilityEnabled(std::string_view name) const = 0;
    /// What the server told of itself (ranks, channel types, case mapping, limits); the
    /// classic defaults until it does.
    virtual const ServerFeatures& features() const = 0;
};

}  // namespace nalvo
