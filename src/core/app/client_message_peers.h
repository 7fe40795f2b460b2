#pragma once

#include <string>

#include "core/net/message_peers.h"

namespace nalvo {

class ConversationRegistry;
class EventEngine;
class EventSounds;
class PendingRequests;

/// The client's side of the message handler's hooks. Until private chats get their own
/// subsystem, another user's private message goes to the private chat with that nick, opened
/// when there is none; the other hooks keep their defaults until their subsystems arrive.
class ClientMessagePeers : public MessagePeers {
  public:
    explicit ClientMessagePeers(ConversationRegistry& conversations)
        : m_conversations(conversations) {}

    /// Events and sounds (made after this).
    void setEvents(EventEngine* events, EventSounds* sounds) {
        m_events = events;
        m_sounds = sounds;
    }

    void inboundprivate(const std::string& nick, const std::string& address,
                        const std::string& text) override;
    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override;
    void playRequestedSound(const std::string& file) override;
    /// CTCP replies complete the user's requests (made after this).
    void setRequests(PendingRequests* requests) { m_requests = requests; }
    int findrequest(const std::string& kind, const std::string& nick) override;
    void completerequest(int index, const std::string& result) override;

  private:
    ConversationRegistry& m_conversations;
    EventEngine* m_events = nullptr;
    EventSounds* m_sounds = nullptr;
    PendingRequests* m_requests = nullptr;
};

}  // namespace nalvo
