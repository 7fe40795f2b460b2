#include "core/dcc/dcc_chats.h"

#include <algorithm>
#include <cerrno>

#include "core/chat/conversation_registry.h"
#include "core/common/text.h"
#include "core/dcc/chat_line_buffer.h"
#include "core/dcc/dcc_address.h"
#include "core/events/event_engine.h"
#include "core/net/irc_session.h"
#include "core/ports/clock.h"
#include "core/ports/event_loop.h"
#include "core/ports/socket.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

constexpr char kCtcp = '\x01';
constexpr std::string_view kInboundEvent = "Inbound Message";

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

// An open chat: its conversation, its connection (none once it ended) and the part of a
// line received so far.
struct DccChats::Open {
    std::uint64_t conversation = 0;
    std::string nick;
    bool connecting = false;  // opened by connecting to the other user
    std::unique_ptr<StreamSocket> connection;
    std::string peer;
    ChatLineBuffer buffer;
};

DccChats::DccChats(Parts parts) : m_parts(std::move(parts)) {
    m_removed = m_parts.conversations.removed.connect([this](std::uint64_t id) { forget(id); });
}

DccChats::~DccChats() {
    m_removed.reset();
    for (const auto& entry : m_pending)
        if (entry->socket) entry->socket->setHandlers({});
    for (const auto& chat : m_open)
        if (chat->connection) chat->connection->setHandlers({});
}

void DccChats::startdccchat(const std::string& typedNick, bool fromFileServer) {
    // A file-server offer is admitted by the file server before it gets here.
    const std::string nick = nickWord(typedNick);
    if (nick.empty() || equalsNoCase(nick, m_parts.session.currentNickname())) return;
    const std::string number = localNumber();
    if (hasChatWith(nick)) return;
    if (number.empty()) {
        m_parts.conversations.statusline("Unable to Connect to " + nick);
        return;
    }
    std::unique_ptr<Pending> entry = newPending(nick, true);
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
    m_parts.session.SendLine("NOTICE " + nick + " :DCC Chat (" + m_parts.localAddress() + ")");
    m_parts.session.SendLine("PRIVMSG " + nick + " :" + kCtcp + "DCC CHAT chat " + number + " " +
                             portText + kCtcp);
}

void DccChats::acceptdccchat(const std::string& nick, const std::string& address,
                             std::uint16_t port) {
    if (equalsNoCase(nick, m_parts.session.currentNickname())) return;
    const std::uint64_t serial = addPending(newPending(nick, false));
    connectTo(*findPending(serial), address, port);
}

void DccChats::answerPassiveOffer(const std::string& nick, const std::string& token) {
    if (equalsNoCase(nick, m_parts.session.currentNickname())) return;
    const std::string number = localNumber();
    std::unique_ptr<Pending> entry = newPending(nick, false);
    if (number.empty()) {
        m_parts.conversations.statusline("Unable to Connect to " + nick);
        return;
    }
    const std::uint16_t port = listenFor(*entry);
    if (port == 0) return;
    addPending(std::move(entry));
    m_parts.session.SendLine("PRIVMSG " + nick + " :" + kCtcp + "DCC CHAT chat " + number + " " +
                             std::to_string(port) + " " + token + kCtcp);
}

bool DccChats::awaitsPassiveAnswer(const std::string& nick, const std::string& token) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& entry) {
        return !entry->token.empty() && !entry->socket && entry->token == token &&
               equalsNoCase(entry->nick, nick);
    });
}

bool DccChats::takePassiveAnswer(const std::string& nick, const std::string& token,
                                 const std::string& address, std::uint16_t port) {
    for (const auto& entry : m_pending) {
        if (entry->token.empty() || entry->socket || entry->token != token ||
            !equalsNoCase(entry->nick, nick))
            continue;
        connectTo(*entry, address, port);
        return true;
    }
    return false;
}

bool DccChats::hasChatWith(const std::string& nick) const {
    for (std::size_t i = 0; i < m_parts.conversations.count(); ++i) {
        const Tpickeritem& record = m_parts.conversations.at(i);
        if (record.classCode == ConversationClass::kDcc && equalsNoCase(record.nick, nick))
            return true;
    }
    return false;
}

void DccChats::writedccchat(Tpickeritem& record, const std::string& bytes) {
    Open* chat = findOpen(record.id());
    if (chat && chat->connection && chat->connection->isConnected()) chat->connection->write(bytes);
}

void DccChats::closeAll() {
    std::vector<std::unique_ptr<Pending>> pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& entry : pending) {
        if (entry->socket) {
            entry->socket->setHandlers({});
            entry->socket->close();
        }
        if (entry->listener) entry->listener->close();
    }
    for (const auto& chat : m_open) {
        if (!chat->connection) continue;
        chat->connection->setHandlers({});
        chat->connection->close();
        chat->connection.reset();
    }
    changed();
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
    for (const auto& chat : m_open)
        rows.push_back(
            {chat->nick, chat->peer, chat->connection ? "Connected" : "Ended", chat->conversation});
    return rows;
}

std::unique_ptr<DccChats::Pending> DccChats::newPending(const std::string& nick, bool ours) {
    auto entry = std::make_unique<Pending>();
    entry->serial = ++m_lastSerial;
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

DccChats::Open* DccChats::findOpen(std::uint64_t conversation) const {
    for (const auto& chat : m_open)
        if (chat->conversation == conversation) return chat.get();
    return nullptr;
}

std::string DccChats::localNumber() const {
    return dottedtonumber(m_parts.localAddress()).value_or(std::string());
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
    Tpickeritem& record =
        m_parts.conversations.opendccchat(entry->nick, entry->socket->peerAddress());
    const std::string nick = entry->nick;
    std::unique_ptr<StreamSocket> connection = std::move(entry->socket);
    openChat(std::move(entry), record, std::move(connection));
    if (announce) m_parts.conversations.statusline(nick + " has Requested a DCC Chat.");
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
    const bool announce = !entry->ours;
    const std::string nick = entry->nick;
    Tpickeritem& record = m_parts.conversations.opendccchatlisten(entry->nick, {});
    openChat(std::move(entry), record, std::move(peer));
    if (announce) m_parts.conversations.statusline(nick + " has Requested a DCC Chat.");
}

void DccChats::openChat(std::unique_ptr<Pending> entry, Tpickeritem& record,
                        std::unique_ptr<StreamSocket> connection) {
    auto chat = std::make_unique<Open>();
    chat->conversation = record.id();
    chat->nick = entry->nick;
    chat->connecting = record.dccSide == DccSide::Connecting;
    chat->peer = connection->peerAddress();
    chat->connection = std::move(connection);
    const std::uint64_t id = chat->conversation;
    StreamHandlers handlers;
    handlers.readable = [this, id] { onReadable(id); };
    handlers.disconnected = [this, id] { onDisconnected(id); };
    chat->connection->setHandlers(std::move(handlers));
    StreamSocket& socket = *chat->connection;
    m_open.push_back(std::move(chat));
    changed();
    // An accepted peer may have spoken before it was handed over.
    if (socket.bytesAvailable() > 0) onReadable(id);
}

void DccChats::onReadable(std::uint64_t conversation) {
    Open* chat = findOpen(conversation);
    if (!chat || !chat->connection) return;
    const std::size_t available = chat->connection->bytesAvailable();
    if (available == 0) return;
    const std::string bytes = chat->connection->read(available);
    chat->buffer.append(bytes);
    if (chat->connecting)
        m_parts.events.RaiseEvent(m_parts.conversations.findbypanel(conversation), kInboundEvent,
                                  {chat->nick, std::string(), bytes});
    showLines(conversation, false);
}

void DccChats::onDisconnected(std::uint64_t conversation) {
    Open* chat = findOpen(conversation);
    if (!chat || !chat->connection) return;
    onReadable(conversation);  // what came with the close
    chat = findOpen(conversation);
    if (!chat || !chat->connection) return;
    std::unique_ptr<StreamSocket> gone = std::move(chat->connection);
    const std::string nick = chat->nick;
    changed();
    showLines(conversation, true);
    Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
    if (!record) return;
    m_parts.conversations.addline(*record, "DCC Chat has been Terminated.", TextStyle::Server);
    m_parts.events.RaiseEvent(m_parts.conversations.findbypanel(conversation),
                              "DCC Chat has been terminated", {nick});
}

// Other events run between lines, and may close the chat or bring more bytes.
void DccChats::showLines(std::uint64_t conversation, bool ended) {
    while (Open* chat = findOpen(conversation)) {
        const std::optional<std::string> line = chat->buffer.takeLine();
        if (!line) {
            if (!ended) return;
            const std::string rest = chat->buffer.takeRest();
            if (!trimBlanks(rest).empty()) showLine(conversation, rest);
            return;
        }
        showLine(conversation, *line);
        m_parts.eventLoop.processPendingEvents();
    }
}

void DccChats::showLine(std::uint64_t conversation, const std::string& line) {
    const Open* chat = findOpen(conversation);
    Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
    if (!chat || !record) return;
    const bool connecting = chat->connecting;
    const std::string nick = chat->nick;
    const std::string text = m_parts.formatLine ? m_parts.formatLine(*record, line) : line;
    record = m_parts.conversations.findbypanel(conversation);
    if (!record) return;
    // The side that connected shows the other user's lines in the user's own style.
    m_parts.conversations.addline(*record, text, connecting ? TextStyle::You : TextStyle::Other);
    if (!connecting)
        m_parts.events.RaiseEvent(m_parts.conversations.findbypanel(conversation), kInboundEvent,
                                  {nick, std::string(), line});
}

// The conversation closed: its connection goes with it.
void DccChats::forget(std::uint64_t conversation) {
    for (auto it = m_open.begin(); it != m_open.end(); ++it) {
        if ((*it)->conversation != conversation) continue;
        std::unique_ptr<Open> chat = std::move(*it);
        m_open.erase(it);
        if (chat->connection) {
            chat->connection->setHandlers({});
            chat->connection->close();
        }
        changed();
        return;
    }
}

}  // namespace nalvo
