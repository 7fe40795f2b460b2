#pragma once

#include <string>

#include "core/net/message_peers.h"

namespace nalvo {

class CommandInterpreter;
class TypedText;
class EventEngine;
class EventSounds;
class PendingRequests;

/// The client's side of the message handler's hooks: another user's private message goes to
/// the typed-text subsystem, which routes it to its private chat; hooks whose subsystems have
/// not arrived keep their defaults.
class ClientMessagePeers : public MessagePeers {
  public:
    explicit ClientMessagePeers(TypedText& typed) : m_typed(typed) {}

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
    /// A favourite channel's join commands go to the command interpreter (made after this).
    void setInterpreter(CommandInterpreter* interpreter) { m_interpreter = interpreter; }
    void runcommand(Tpickeritem& conversation, const std::string& command) override;

  private:
    TypedText& m_typed;
    EventEngine* m_events = nullptr;
    EventSounds* m_sounds = nullptr;
    PendingRequests* m_requests = nullptr;
    CommandInterpreter* m_interpreter = nullptr;
};

}  // namespace nalvo
