#pragma once

#include <string>

#include "core/net/connection_peers.h"

namespace nalvo {

class ConversationRegistry;
class MessageHandler;

/// The client's side of the IRC connection's hooks, for the subsystems that are part of the
/// client: other users' lines reach the message handler, the server's notices and login
/// replies reach "Server Msgs.", and the teardown
/// clears the server view, closes the conversations and shows the first picker row.
class ClientPeers : public ConnectionPeers {
  public:
    explicit ClientPeers(ConversationRegistry& conversations);

    /// Where other users' lines go; they are dropped until one is set.
    void setMessageHandler(MessageHandler* handler) { m_messages = handler; }

    void handleUserLine(const std::string& line) override;
    void handleServerReply(const ServerShape& shape, const std::string& line) override;
    void serverMessage(const std::string& text) override;

    void clearServerView() override;
    void closeConversations() override;
    void showFirstPickerRow() override;

  private:
    /// The numeric replies that do more than show their text (names, topics, whois, the
    /// channel list, errors...) join here with the rest of the numeric replies.
    void handleOtherNumeric(int numeric, const ServerShape& shape, const std::string& line);

    ConversationRegistry& m_conversations;
    MessageHandler* m_messages = nullptr;
};

}  // namespace nalvo
