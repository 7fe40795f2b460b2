#include "core/dcc/dcc_chats.h"
#include "core/common/wiring.h"

#include <algorithm>
#include <cerrno>

#include "core/chat/conversation_registry.h"
#include "core/common/delimiters.h"
#include "core/common/take_where.h"
#include "core/common/text.h"
#include "core/dcc/dcc_address.h"
#include "core/dcc/dcc_networks.h"
#include "core/dcc/file_server_hooks.h"
#include "core/events/event_engine.h"
#include "core/ports/clock.h"
#include "core/ports/socket.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// Offers reach users on other networks: listen on every interface.
constexpr const char* kAnyAddress = "0.0.0.0";
constexpr int kMaxPort = 65535;
// Ports held by other programs tried before an offer gives up.
constexpr int kListenAttempts = 100;

// The nick as a protocol word: a name typed with more after it is cut at its first blank.
std::string nickWord(const std::string& typed) {
    const std::string_view nick = trimBlanks(typed);
    return std::string(nick.substr(0, nick.find(' ')));
}

}  // namespace

// A chat being set up: the user's offer (listening, or passive and waiting for the answer),
// or another user's offer being connected to (or, passive, listened for).
struct DccChats::Pending {
    std::uint64_t serial = 0;
    NetworkId network = kFirstNetwork;
    std::string nick;
    bool ours = false;  // offered by the user; otherwise another user's offer taken up
    bool fromFileServer = false;
    std::int64_t since = 0;
    std::string token;  // the user's passive offer, waiting for its answer
    std::unique_ptr<Listener> listener;
    std::unique_ptr<StreamSocket> socket;
    std::string address;
    std::uint16_t port = 0;
};

DccChats::DccChats(Parts parts)
    : m_parts(std::move(parts)),
      m_open({m_parts.conversations, m_parts.events, m_parts.timers, m_parts.clock,
              m_parts.formatLine, [this] { changed(); }}) {
    requireWired("DccChats", {{"formatLine", bool(m_parts.formatLine)}});
}

DccChats::~DccChats() {
    for (const auto& entry : m_pending)
        if (entry->socket) entry->socket->setHandlers({});
}

void DccChats::startdccchat(NetworkId network, const std::string& typedNick, bool fromFileServer) {
    // A file-server offer is admitted by the file server before it gets here.
    const std::string nick = nickWord(typedNick);
    if (nick.empty() || isOwnNick(m_parts.networks, network, nick)) return;
    const std::string number = localNumber(network);
    if (hasChatWith(network, nick)) return;
    if (number.empty()) {
        m_parts.conversations.statusline("Unable to Connect to " + nick);
        return;
    }
    std::unique_ptr<Pending> entry = newPending(network, nick, true);
    entry->fromFileServer = fromFileServer;
    std::string portText = "0";
    if (m_parts.settings.dcc.passiveOffers) {
        entry->token = std::to_string(++m_lastToken);
        portText += " " + entry->token;
    }
    if (!fromFileServer)
        m_parts.conversations.statusline("Requesting DCC Chat with " + nick + "....");
    if (entry->token.empty()) {
        const std::uint16_t port = listenFor(*entry);
        if (port == 0) return;
        portText = std::to_string(port);
    }
    addPending(std::move(entry));
    sendOn(m_parts.networks, network, "NOTICE",
           {nick, "DCC Chat (" + m_parts.networks.localAddress(network) + ")"}, LastParam::Text);
    sendOn(m_parts.networks, network, "PRIVMSG",
           {nick, kCtcp + ("DCC CHAT chat " + number + " " + portText) + kCtcp}, LastParam::Text);
}

void DccChats::acceptdccchat(NetworkId network, const std::string& nick, const std::string& address,
                             std::uint16_t port) {
    if (isOwnNick(m_parts.networks, network, nick)) return;
    const std::uint64_t serial = addPending(newPending(network, nick, false));
    connectTo(*findPending(serial), address, port);
}

void DccChats::answerPassiveOffer(NetworkId network, const std::string& nick,
                                  const std::string& token) {
    if (isOwnNick(m_parts.networks, network, nick)) return;
    const std::string number = localNumber(network);
    std::unique_ptr<Pending> entry = newPending(network, nick, false);
    if (number.empty()) {
        m_parts.conversations.statusline("Unable to Connect to " + nick);
        return;
    }
    const std::uint16_t port = listenFor(*entry);
    if (port == 0) return;
    addPending(std::move(entry));
    sendOn(m_parts.networks, network, "PRIVMSG",
           {nick,
            kCtcp + ("DCC CHAT chat " + number + " " + std::to_string(port) + " " + token) + kCtcp},
           LastParam::Text);
}

bool DccChats::awaitsPassiveAnswer(NetworkId network, const std::string& nick,
                                   const std::string& token) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& entry) {
        return !entry->token.empty() && !entry->socket && entry->token == token &&
               entry->network == network && equalsNoCase(entry->nick, nick);
    });
}

bool DccChats::takePassiveAnswer(NetworkId network, const std::string& nick,
                                 const std::string& token, const std::string& address,
                                 std::uint16_t port) {
    for (const auto& entry : m_pending) {
        if (entry->token.empty() || entry->socket || entry->token != token ||
            entry->network != network || !equalsNoCase(entry->nick, nick))
            continue;
        connectTo(*entry, address, port);
        return true;
    }
    return false;
}

bool DccChats::hasChatWith(NetworkId network, const std::string& nick) const {
    for (std::size_t i = 0; i < m_parts.conversations.count(); ++i) {
        const Tpickeritem& record = m_parts.conversations.at(i);
        if (record.classCode == ConversationClass::Dcc && record.network == network &&
            equalsNoCase(record.nick, nick))
            return true;
    }
    return false;
}

void DccChats::writedccchat(Tpickeritem& record, const std::string& bytes) {
    m_open.write(record.id(), bytes);
}

void DccChats::closeNetwork(NetworkId network) {
    dropPending([network](const Pending& entry) { return entry.network == network; });
    m_open.closeNetwork(network);
    changed();
}

void DccChats::closeAll() {
    dropPending([](const Pending&) { return true; });
    m_open.closeAll();
    changed();
}

template <class Which>
void DccChats::dropPending(Which which) {
    const std::vector<std::unique_ptr<Pending>> dropped =
        takeWhere(m_pending, [&](const std::unique_ptr<Pending>& entry) { return which(*entry); });
    for (const auto& entry : dropped) {
        if (entry->socket) {
            entry->socket->setHandlers({});
            entry->socket->close();
        }
        if (entry->listener) entry->listener->close();
    }
}

void DccChats::sweeppendingchats() {
    const std::int64_t now = m_parts.clock.steadyMillis();
    bool gaveUp = false;
    for (std::size_t i = 0; i < m_pending.size();) {
        if (now - m_pending[i]->since <= kPendingLifeMs) {
            ++i;
            continue;
        }
        std::unique_ptr<Pending> entry = std::move(m_pending[i]);
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (entry->socket) entry->socket->setHandlers({});
        m_parts.conversations.statusline(
            entry->ours ? "Gave up trying to setup DCC Chat with " + entry->nick + "."
                        : entry->nick + " Requested a DCC Chat but can't be found.");
        gaveUp = true;
    }
    if (gaveUp) changed();
}

void DccChats::setFileServer(FileServerHooks* fileServer) {
    m_fileServer = fileServer;
    m_open.setFileServer(fileServer);
}

bool DccChats::isOffering(NetworkId network, const std::string& nick) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& entry) {
        return entry->ours && entry->network == network && equalsNoCase(entry->nick, nick);
    });
}

std::vector<int> DccChats::usedPorts() const {
    std::vector<int> ports;
    for (const auto& entry : m_pending)
        if (entry->listener) ports.push_back(entry->port);
    return ports;
}

std::vector<DccChatRow> DccChats::rows() const {
    std::vector<DccChatRow> rows;
    for (const auto& entry : m_pending) {
        DccChatRow row{entry->nick, {}, {}, 0};
        if (entry->listener) {
            row.where = "port " + std::to_string(entry->port);
            row.state = entry->ours ? "Offered, waiting" : "Accepted, waiting";
        } else if (entry->socket) {
            row.where = entry->address + ":" + std::to_string(entry->port);
            row.state = "Connecting";
        } else {
            row.state = "Offered (passive), waiting for an answer";
        }
        rows.push_back(std::move(row));
    }
    m_open.addRows(rows);
    return rows;
}

std::unique_ptr<DccChats::Pending> DccChats::newPending(NetworkId network, const std::string& nick,
                                                        bool ours) {
    auto entry = std::make_unique<Pending>();
    entry->serial = ++m_lastSerial;
    entry->network = network;
    entry->nick = nick;
    entry->ours = ours;
    return entry;
}

std::uint64_t DccChats::addPending(std::unique_ptr<Pending> entry) {
    const std::uint64_t serial = entry->serial;
    entry->since = m_parts.clock.steadyMillis();
    m_pending.push_back(std::move(entry));
    changed();
    return serial;
}

DccChats::Pending* DccChats::findPending(std::uint64_t serial) const {
    for (const auto& entry : m_pending)
        if (entry->serial == serial) return entry.get();
    return nullptr;
}

std::unique_ptr<DccChats::Pending> DccChats::takePending(std::uint64_t serial) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if ((*it)->serial != serial) continue;
        std::unique_ptr<Pending> entry = std::move(*it);
        m_pending.erase(it);
        return entry;
    }
    return nullptr;
}

std::string DccChats::localNumber(NetworkId network) const {
    return dottedtonumber(m_parts.networks.localAddress(network)).value_or(std::string());
}

std::vector<int> DccChats::allUsedPorts() const {
    std::vector<int> used = usedPorts();
    if (m_transferPorts) {
        const std::vector<int> transfers = m_transferPorts();
        used.insert(used.end(), transfers.begin(), transfers.end());
    }
    return used;
}

// A port another program holds is passed over for the next free one, or no offer could be
// made while that program runs.
std::uint16_t DccChats::listenFor(Pending& entry) {
    std::vector<int> used = allUsedPorts();
    entry.listener = m_parts.sockets.createListener();
    const std::uint64_t serial = entry.serial;
    entry.listener->setAcceptHandler(
        [this, serial](std::unique_ptr<StreamSocket> peer) { onPeer(serial, std::move(peer)); });
    for (int attempt = 0; attempt < kListenAttempts; ++attempt) {
        const int port = pickdccport(used);
        if (port > kMaxPort) break;
        SocketError error;
        if (entry.listener->listen(kAnyAddress, static_cast<std::uint16_t>(port), error)) {
            entry.port = static_cast<std::uint16_t>(port);
            return entry.port;
        }
        if (error.code != EADDRINUSE) break;
        used.push_back(port);
    }
    entry.listener.reset();
    m_parts.conversations.statusline("Unable to Connect to " + entry.nick);
    return 0;
}

void DccChats::connectTo(Pending& entry, const std::string& address, std::uint16_t port) {
    entry.address = address;
    entry.port = port;
    entry.socket = m_parts.sockets.createStream();
    const std::uint64_t serial = entry.serial;
    StreamHandlers handlers;
    handlers.connected = [this, serial] { onConnected(serial); };
    handlers.failed = [this, serial](const SocketError& error) { onConnectFailed(serial, error); };
    entry.socket->setHandlers(std::move(handlers));
    changed();
    entry.socket->connectTo(address, port);
}

void DccChats::onConnected(std::uint64_t serial) {
    if (!findPending(serial)) return;
    const bool announce = !findPending(serial)->ours;
    if (announce) m_parts.events.RaiseEvent(nullptr, "A User is Requesting a DCC Chat");
    std::unique_ptr<Pending> entry = takePending(serial);
    if (!entry || !entry->socket) return;
    const std::string nick = entry->nick;
    if (!visitorFits(*entry)) {
        entry->socket->setHandlers({});
        entry->socket->close();
        changed();
        return;
    }
    Tpickeritem& record =
        m_parts.conversations.opendccchat(entry->network, nick, entry->socket->peerAddress());
    openChat(record, nick, std::move(entry->socket), entry->fromFileServer);
    if (announce) m_parts.conversations.statusline(nick + " has Requested a DCC Chat.");
}

// A file-server offer's slot is freed when the offer is not taken at once; a visitor who
// comes later gets in only while a slot is free.
bool DccChats::visitorFits(const Pending& entry) {
    return !entry.fromFileServer || !m_fileServer ||
           m_fileServer->takesVisitor(entry.network, entry.nick);
}

void DccChats::openChat(Tpickeritem& record, const std::string& nick,
                        std::unique_ptr<StreamSocket> connection, bool fromFileServer) {
    if (!fromFileServer || !m_fileServer) {
        m_open.open(record, nick, std::move(connection));
        return;
    }
    // A visit: greeted and listed before anything the visitor typed is read.
    record.fileserver = true;
    const std::uint64_t id = record.id();
    m_open.open(record, nick, std::move(connection), [this, id] {
        if (Tpickeritem* visit = m_parts.conversations.findbypanel(id))
            m_fileServer->startvisit(*visit);
    });
}

// A refused or unreachable offer is said at once rather than left to the sweep.
void DccChats::onConnectFailed(std::uint64_t serial, const SocketError& error) {
    std::unique_ptr<Pending> entry = takePending(serial);
    if (!entry) return;
    m_parts.conversations.statusline("Unable to Connect to " + entry->nick + " (" + error.text +
                                     ").");
    changed();
}

// Only the first peer gets the chat: the listener closes when it arrives.
void DccChats::onPeer(std::uint64_t serial, std::unique_ptr<StreamSocket> peer) {
    Pending* waiting = findPending(serial);
    if (!waiting || !waiting->listener) {
        peer->close();
        return;
    }
    std::unique_ptr<Pending> entry = takePending(serial);
    entry->listener->close();
    if (!visitorFits(*entry)) {
        peer->close();
        changed();
        return;
    }
    const bool announce = !entry->ours;
    const std::string nick = entry->nick;
    Tpickeritem& record = m_parts.conversations.opendccchatlisten(entry->network, entry->nick, {});
    openChat(record, nick, std::move(peer), entry->fromFileServer);
    if (announce) m_parts.conversations.statusline(nick + " has Requested a DCC Chat.");
}

}  // namespace nalvo
