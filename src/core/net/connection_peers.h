#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/net/irc_message.h"
#include "core/net/net_batches.h"
#include "core/net/port_pair.h"
#include "core/net/rejoin_list.h"

namespace nalvo {

/// The parts of the client that the IRC connection hands work to: lines for the message
/// handlers, and its share of login completion and teardown.
class ConnectionPeers {
  public:
    virtual ~ConnectionPeers() = default;

    // Lines the connection does not handle itself.
    /// A line from another user (a message, join, mode...).
    virtual void handleUserLine(const IrcMessage& line) = 0;
    /// A numeric reply or notice in the server's name that the login does not need.
    virtual void handleServerReply(const IrcMessage& reply) = 0;
    /// A notice of the server itself, for the server-messages conversation.
    virtual void servermessage(const std::string& text) = 0;
    /// A netsplit or netjoin the server sent as one batch.
    virtual void handleNetBatch(const NetBatch& batch) = 0;
    /// The server's time (Unix milliseconds) of the line about to be handled, or none.
    virtual void setLineTime(std::optional<std::int64_t> unixMillis) = 0;
    /// The line about to be handled is history a bouncer or server replays, not news.
    virtual void setLineReplayed(bool replayed) = 0;

    /// A named event for the script engine and the event sounds.
    virtual void raiseEvent(const std::string& name) = 0;
    /// One connect command, for the slash-command interpreter.
    virtual void runcommand(const std::string& command) = 0;

    // Login: the connection is established, then the login completes.
    /// The ident responder waits for the server's query about the connection of these ports.
    virtual void openIdentListener(const PortPair& ports) = 0;
    virtual void setJoinSelectedEnabled(bool on) = 0;
    /// Resets the lag counters, sends the first notify query and starts the lag timer.
    virtual void startLagTimer() = 0;
    virtual void setChannelListEnabled(bool on) = 0;
    virtual void startFileServerIfOn() = 0;

    // Teardown, in the order the connection calls them.
    virtual void stopLagTimer() = 0;
    virtual void discardrequests() = 0;
    virtual void forgetHostLookup() = 0;
    virtual void resetDccPrompts() = 0;
    virtual void clearNotifyStatus() = 0;
    virtual void clearServerView() = 0;
    virtual void stopFileServer() = 0;
    virtual void closeDccConnections() = 0;
    virtual void closeIdentListener() = 0;
    virtual void closeConversations() = 0;
    /// The connection dropped and comes back by itself: the conversations stay open with
    /// their text, the channels waiting to be joined again.
    virtual void keepConversations() = 0;
    virtual void showFirstPickerRow() = 0;

    /// The channels open now with their keys, for joining them again after a reconnect.
    virtual std::vector<ChannelToRejoin> openChannels() const = 0;
};

}  // namespace nalvo
