#pragma once

#include <string>

#include "core/net/message_peers.h"

namespace nalvo {

class ConversationRegistry;

/// The client's side of the message handler's hooks. Until private chats get their own
/// subsystem, another user's private message goes to the private chat with that nick, opened
/// when there is none; the other hooks keep their defaults until their subsystems arrive.
class ClientMessagePeers : public MessagePeers {
  public:
    explicit ClientMessagePeers(ConversationRegistry& conversations)
        : m_conversations(conversations) {}

    void inboundprivate(const std::string& nick, const std::string& address,
                        const std::string& text) override;

  private:
    ConversationRegistry& m_conversations;
};

}  // namespace nalvo
