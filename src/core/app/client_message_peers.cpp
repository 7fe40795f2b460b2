#include "core/app/client_message_peers.h"

#include "core/app/event_engine.h"
#include "core/app/event_sounds.h"
#include "core/chat/conversation_registry.h"

namespace nalvo {

void ClientMessagePeers::inboundprivate(const std::string& nick, const std::string& address,
                                        const std::string& text) {
    Tpickeritem* record = m_conversations.findprivate(nick);
    if (record == nullptr)
        record = &m_conversations.openprivate(nick, address);
    else
        record->address = address;
    m_conversations.addline(*record, text, TextStyle::Other);
}

void ClientMessagePeers::raiseEvent(Tpickeritem* conversation, const std::string& name,
                                    const std::vector<std::string>& values) {
    if (m_events) m_events->RaiseEvent(conversation, name, values);
}

void ClientMessagePeers::playRequestedSound(const std::string& file) {
    if (m_sounds) m_sounds->playRequestedSound(file);
}

}  // namespace nalvo
