#include "core/app/client_message_peers.h"

#include "core/chat/tpickeritem.h"
#include "core/commands/command_interpreter.h"
#include "core/commands/pending_requests.h"
#include "core/commands/typed_text.h"
#include "core/events/event_engine.h"
#include "core/events/event_sounds.h"

namespace nalvo {

void ClientMessagePeers::runcommand(Tpickeritem& conversation, const std::string& command) {
    if (m_interpreter)
        m_interpreter->runcommand(&conversation, ConversationClass::Channel, conversation.channel,
                                  command);
}

void ClientMessagePeers::inboundprivate(const std::string& nick, const std::string& address,
                                        const std::string& text) {
    m_typed.inboundprivate(nick, address, text);
}

void ClientMessagePeers::raiseEvent(Tpickeritem* conversation, const std::string& name,
                                    const std::vector<std::string>& values) {
    if (m_events) m_events->RaiseEvent(conversation, name, values);
}

void ClientMessagePeers::playRequestedSound(const std::string& file) {
    if (m_sounds) m_sounds->playRequestedSound(file);
}

int ClientMessagePeers::findrequest(const std::string& kind, const std::string& nick) {
    const std::optional<RequestKind> asked = requestKindNamed(kind);
    return m_requests && asked ? m_requests->findrequest(*asked, nick) : -1;
}

void ClientMessagePeers::completerequest(int index, const std::string& result) {
    if (m_requests) m_requests->completeReply(index, result);
}

}  // namespace nalvo
