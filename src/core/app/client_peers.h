#pragma once

#include <string>

#include "core/chat/network_conversations.h"
#include "core/net/connection_peers.h"

namespace nalvo {

class CommandInterpreter;
class DccTransfers;
class DnsLookup;
class EventEngine;
class FileServer;
class IdentResponder;
class LagTimer;
class MessageHandler;
class ChannelListPage;
class DccChatRequests;
class DccChats;
class DccTransfers;
class FileServer;
class NotifyWatch;
class NumericReplies;
class PendingRequests;
class RawConsole;

/// The client's side of the IRC connection's hand-offs: other users' lines reach the message
/// handler, the server's notices and replies "Server Msgs." and the numeric replies, and the
/// login and the teardown reach every subsystem that takes part in them.
class ClientPeers final : public ConnectionPeers {
  public:
    struct Parts {
        NetworkConversations conversations;
        MessageHandler& messages;
        NumericReplies& numerics;
        EventEngine& events;
        CommandInterpreter& interpreter;
        IdentResponder& ident;
        /// This network's raw console, where its ident exchange shows.
        RawConsole& raw;
        LagTimer& lagTimer;
        PendingRequests& requests;
        DnsLookup& dns;
        DccChats& dccChats;
        DccChatRequests& dccChatRequests;
        DccTransfers& dccTransfers;
        FileServer& fileServer;
        NotifyWatch& notify;
        ChannelListPage& channelListPage;
        /// The file server's switch follows this network's connection (the first network's);
        /// another network's teardown ends only its own DCC chats, transfers and visits.
        bool sharedPartsHere = true;
    };

    explicit ClientPeers(Parts parts) : m_parts(parts) {}

    void handleUserLine(const IrcMessage& line) override;
    void handleServerReply(const IrcMessage& reply) override;
    void servermessage(const std::string& text) override;
    void handleNetBatch(const NetBatch& batch) override;
    void setLineTime(std::optional<std::int64_t> unixMillis) override;
    void setLineReplayed(bool replayed) override;
    void raiseEvent(const std::string& name) override;
    void runcommand(const std::string& command) override;

    void openIdentListener(const PortPair& ports) override;
    void setJoinSelectedEnabled(bool on) override;
    void startLagTimer() override;
    void setChannelListEnabled(bool on) override;
    void startFileServerIfOn() override;

    void stopLagTimer() override;
    void discardrequests() override;
    void forgetHostLookup() override;
    void resetDccPrompts() override;
    void clearNotifyStatus() override;
    void clearServerView() override;
    void stopFileServer() override;
    void closeDccConnections() override;
    void closeIdentListener() override;
    void closeConversations() override;
    void keepConversations() override;
    std::vector<ChannelToRejoin> openChannels() const override;
    void showFirstPickerRow() override;

  private:
    Parts m_parts;
};

}  // namespace nalvo
