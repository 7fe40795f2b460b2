#include "core/net/ident_responder.h"

#include <algorithm>
#include <utility>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/net/line_framing.h"
#include "core/net/raw_console.h"
#include "core/settings/settings.h"

namespace nalvo {

IdentResponder::IdentResponder(Parts parts) : m_parts(parts) {}

IdentResponder::~IdentResponder() {
    close();
}

bool IdentResponder::isListening() const {
    return m_ident && m_ident->isListening();
}

void IdentResponder::open() {
    close();
    m_ident = m_parts.sockets.createListener();
    m_ident->setAcceptHandler(
        [this](std::unique_ptr<StreamSocket> peer) { onAccept(std::move(peer)); });
    SocketError error;
    // The IRC server connects from outside: listen on every interface.
    if (m_ident->listen("0.0.0.0", kPort, error)) return;
    m_ident.reset();
    m_parts.status.add("Ident Server not started: port 113 is unavailable (" + error.text +
                       ").  Logging in without it.");
}

void IdentResponder::close() {
    dropPeer();
    if (m_ident) m_ident->close();
    m_ident.reset();
}

void IdentResponder::dropPeer() {
    if (m_peer) {
        m_peer->setHandlers({});
        m_peer->close();
    }
    m_peer.reset();
    m_query.clear();
}

void IdentResponder::onAccept(std::unique_ptr<StreamSocket> peer) {
    // One query at a time; a newer connection replaces one that has not asked yet.
    dropPeer();
    m_peer = std::move(peer);
    StreamHandlers handlers;
    handlers.readable = [this] { OnIdentQuery(); };
    handlers.disconnected = [this] { dropPeer(); };
    m_peer->setHandlers(std::move(handlers));
    if (m_peer->bytesAvailable() > 0) OnIdentQuery();
}

void IdentResponder::OnIdentQuery() {
    if (!m_peer) return;
    m_query += m_peer->read(kMaxQuery + 1);
    const std::size_t end = m_query.find_first_of("\r\n");
    if (end == std::string::npos) {
        if (m_query.size() > kMaxQuery) dropPeer();
        return;
    }
    const std::string query = trimmed(m_query.substr(0, end));
    m_parts.raw.RawConsoleWrite(query, RawConsole::Direction::Server);
    std::string reply = query + ": USERID : UNIX : " + trimmed(m_parts.settings.user.identd);
    // The peer's own text comes back in the answer, which must stay one line of the protocol.
    std::replace_if(
        reply.begin(), reply.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n'; },
        ' ');
    reply.resize(utf8CutPoint(reply, kMaxLineBytes));
    m_parts.raw.RawConsoleWrite(reply, RawConsole::Direction::User);
    m_peer->write(reply + "\r\n");
    // One answer per login: closing the listener ends this connection too.
    close();
}

}  // namespace nalvo
