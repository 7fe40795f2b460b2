#include "core/net/ident_responder.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/net/line_framing.h"
#include "core/net/raw_console.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// One port number of a query, 1 to 65535, blanks around it allowed.
std::optional<std::uint16_t> queriedPort(std::string_view text) {
    text = trimBlanks(text);
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// "L , R": first the port on this machine, then the server's.
std::optional<PortPair> queriedPorts(std::string_view query) {
    const std::size_t comma = query.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<std::uint16_t> local = queriedPort(query.substr(0, comma));
    const std::optional<std::uint16_t> remote = queriedPort(query.substr(comma + 1));
    if (!local || !remote) return std::nullopt;
    return PortPair{.local = *local, .remote = *remote};
}

// The peer's own text comes back in an answer, which must stay one line of the protocol.
std::string protocolLine(std::string reply) {
    std::replace_if(
        reply.begin(), reply.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n'; },
        ' ');
    reply.resize(utf8CutPoint(reply, kMaxLineBytes));
    return reply;
}

}  // namespace

IdentResponder::IdentResponder(Parts parts) : m_parts(parts) {}

IdentResponder::~IdentResponder() {
    closeAll();
}

bool IdentResponder::isListening() const {
    return m_ident && m_ident->isListening();
}

bool IdentResponder::isWaiting(NetworkId network) const {
    return std::ranges::any_of(
        m_waiting, [network](const Waiter& waiter) { return waiter.network == network; });
}

void IdentResponder::open(const Waiter& waiter) {
    const auto same = std::ranges::find(m_waiting, waiter.network, &Waiter::network);
    if (same != m_waiting.end())
        *same = waiter;
    else
        m_waiting.push_back(waiter);
    // A port refused to the networks already waiting is not asked for again (nor told of
    // again) until none waits.
    if (!m_ident && !m_refused) listen();
}

void IdentResponder::listen() {
    m_ident = m_parts.sockets.createListener();
    m_ident->setAcceptHandler(
        [this](std::unique_ptr<StreamSocket> peer) { onAccept(std::move(peer)); });
    SocketError error;
    // The IRC server connects from outside: listen on every interface.
    if (m_ident->listen("0.0.0.0", kPort, error)) return;
    m_ident.reset();
    m_refused = true;
    m_parts.status.add("Ident Server not started: port 113 is unavailable (" + error.text +
                       ").  Logging in without it.");
}

void IdentResponder::close(NetworkId network) {
    std::erase_if(m_waiting, [network](const Waiter& waiter) { return waiter.network == network; });
    if (m_waiting.empty()) closeAll();
}

void IdentResponder::closeAll() {
    while (!m_peers.empty())
        dropPeer(*m_peers.front());
    if (m_ident) m_ident->close();
    m_ident.reset();
    m_refused = false;
}

void IdentResponder::dropPeer(const Peer& peer) {
    const auto found = std::ranges::find_if(
        m_peers, [&peer](const std::unique_ptr<Peer>& held) { return held.get() == &peer; });
    if (found == m_peers.end()) return;
    const std::unique_ptr<Peer> gone = std::move(*found);
    m_peers.erase(found);
    gone->socket->setHandlers({});
    gone->socket->close();
}

void IdentResponder::onAccept(std::unique_ptr<StreamSocket> socket) {
    // One query connection per waiting network; a newer one replaces the oldest, which has
    // not asked yet.
    if (m_peers.size() >= std::max<std::size_t>(1, m_waiting.size())) dropPeer(*m_peers.front());
    Peer& peer = *m_peers.emplace_back(std::make_unique<Peer>(Peer{std::move(socket), {}}));
    StreamHandlers handlers;
    handlers.readable = [this, &peer] { OnIdentQuery(peer); };
    handlers.disconnected = [this, &peer] { dropPeer(peer); };
    peer.socket->setHandlers(std::move(handlers));
    if (peer.socket->bytesAvailable() > 0) OnIdentQuery(peer);
}

void IdentResponder::OnIdentQuery(Peer& peer) {
    peer.query += peer.socket->read(kMaxQuery + 1);
    const std::size_t end = peer.query.find_first_of("\r\n");
    if (end == std::string::npos) {
        if (peer.query.size() > kMaxQuery) dropPeer(peer);
        return;
    }
    answer(peer, trimmed(peer.query.substr(0, end)));
}

std::vector<IdentResponder::Waiter>::iterator IdentResponder::waiterFor(
    const std::optional<PortPair>& ports) {
    if (ports) {
        const auto named = std::ranges::find(m_waiting, *ports, &Waiter::ports);
        if (named != m_waiting.end()) return named;
    }
    // The server, or a router between, may see other ports than this end has: with a single
    // network waiting, the query can only be about its connection.
    return m_waiting.size() == 1 ? m_waiting.begin() : m_waiting.end();
}

void IdentResponder::answer(Peer& peer, const std::string& query) {
    const std::optional<PortPair> ports = queriedPorts(query);
    const auto waiter = waiterFor(ports);
    const bool found = waiter != m_waiting.end();
    std::string reply;
    if (found) {
        reply = query + ": USERID : UNIX : " + trimmed(m_parts.settings.user.identd);
    } else if (ports) {
        reply = std::to_string(ports->local) + " , " + std::to_string(ports->remote) +
                " : ERROR : NO-USER";
    } else {
        reply = query + " : ERROR : INVALID-PORT";
    }
    reply = protocolLine(std::move(reply));
    // A query for no network shows where the longest-waiting network's exchange would.
    RawConsole* raw = found ? waiter->raw : m_waiting.empty() ? nullptr : m_waiting.front().raw;
    if (raw) {
        raw->RawConsoleWrite(query, RawConsole::Direction::Server);
        raw->RawConsoleWrite(reply, RawConsole::Direction::User);
    }
    peer.socket->write(reply + "\r\n");
    if (found) m_waiting.erase(waiter);
    // One answer per login: after the last one the port closes, ending this connection too.
    if (m_waiting.empty())
        closeAll();
    else
        dropPeer(peer);
}

}  // namespace nalvo
