#include "core/app/client_message_peers.h"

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

}  // namespace nalvo
