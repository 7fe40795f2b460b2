#include "core/app/client_message_peers.h"

#include "core/chat/tpickeritem.h"
#include "core/commands/command_interpreter.h"
#include "core/commands/pending_requests.h"
#include "core/commands/typed_text.h"
#include "core/dcc/dcc_chat_requests.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_transfers.h"
#include "core/events/event_engine.h"
#include "core/events/event_sounds.h"
#include "core/fileserver/file_server.h"
#include "core/settings/flood_guard.h"
#include "core/settings/ignore_list.h"

namespace nalvo {

void ClientMessagePeers::raiseEvent(Tpickeritem* conversation, const std::string& name,
                                    const std::vector<std::string>& values) {
    m_parts.events.RaiseEvent(conversation, name, values);
}

void ClientMessagePeers::playRequestedSound(const std::string& file) {
    m_parts.sounds.playRequestedSound(file);
}

bool ClientMessagePeers::isignored(const std::string& nickLower, const std::string& userHost) {
    return m_parts.ignore.isignored(nickLower, userHost, m_parts.networkName());
}

bool ClientMessagePeers::floodcheck(const std::string& target, const std::string& nick,
                                    const std::string& userHost) {
    return m_parts.flood.floodcheck(m_parts.network, target, nick, userHost);
}

void ClientMessagePeers::inboundprivate(const std::string& nick, const std::string& address,
                                        const std::string& text, TextStyle style) {
    m_parts.typed.inboundprivate(nick, address, text, style);
}

int ClientMessagePeers::findrequest(const std::string& kind, const std::string& nick) {
    const std::optional<RequestKind> asked = requestKindNamed(kind);
    return asked ? m_parts.requests.findrequest(*asked, nick) : -1;
}

void ClientMessagePeers::completerequest(int index, const std::string& result) {
    m_parts.requests.completeReply(index, result);
}

void ClientMessagePeers::startdccchat(const std::string& nick, bool fromFileServer) {
    if (fromFileServer)
        m_parts.fileServer.trigger(m_parts.network, nick);  // admitted first
    else
        m_parts.dccChats.startdccchat(m_parts.network, nick, false);
}

void ClientMessagePeers::inboundDccSend(const std::string& nick, const std::string& userHost,
                                        const std::string& text, const std::string& /*rawLine*/) {
    // Before the offer is handled: its prompt may wait for the user.
    m_parts.dccOffered(nick, "offers you a file");
    m_parts.dccTransfers.inboundDccSend(m_parts.network, nick, userHost, text);
}

void ClientMessagePeers::inboundDccAccept(const std::string& nick, const std::string& text) {
    m_parts.dccTransfers.inboundDccAccept(m_parts.network, nick, text);
}

void ClientMessagePeers::inboundDccChat(const std::string& nick, const std::string& userHost,
                                        const std::string& text, const std::string& /*rawLine*/) {
    m_parts.dccOffered(nick, "offers you a DCC chat");
    m_parts.dccChatRequests.inboundDccChat(m_parts.network, nick, userHost, text);
}

void ClientMessagePeers::inboundDccResume(const std::string& nick, const std::string& text) {
    m_parts.dccTransfers.inboundDccResume(m_parts.network, nick, text);
}

void ClientMessagePeers::sendfile(const std::string& nick, const std::string& fileName,
                                  const std::string& folder) {
    m_parts.dccTransfers.sendfile(m_parts.network, nick, fileName, folder, 0);
}

bool ClientMessagePeers::fileServerOn() {
    return m_parts.fileServer.isOn();
}

void ClientMessagePeers::runcommand(Tpickeritem& conversation, const std::string& command) {
    m_parts.interpreter.runcommand(&conversation, ConversationClass::Channel, conversation.channel,
                                   command);
}

}  // namespace nalvo
