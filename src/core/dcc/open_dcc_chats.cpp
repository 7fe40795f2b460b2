#include "core/dcc/open_dcc_chats.h"
#include "core/common/wiring.h"

#include <string_view>

#include "core/chat/conversation_registry.h"
#include "core/common/batch_loop.h"
#include "core/common/text.h"
#include "core/dcc/chat_line_buffer.h"
#include "core/dcc/file_server_hooks.h"
#include "core/events/event_engine.h"
#include "core/ports/socket.h"

namespace nalvo {

namespace {
constexpr std::string_view kInboundEvent = "Inbound Message";
}  // namespace

// One chat: its conversation, its connection (none once it ended), the bytes received and not
// yet shown, and the batches that show them.
struct OpenDccChats::Chat {
    std::uint64_t conversation = 0;
    NetworkId network = kFirstNetwork;
    std::string nick;
    bool connecting = false;  // opened by connecting to the other user
    std::unique_ptr<StreamSocket> connection;
    std::string peer;
    ChatLineBuffer buffer;
    bool endPending = false;  // the other side closed: its end is shown after the last line
    std::unique_ptr<BatchLoop> lines;
};

OpenDccChats::OpenDccChats(Parts parts) : m_parts(std::move(parts)) {
    requireWired("OpenDccChats",
                 {{"formatLine", bool(m_parts.formatLine)}, {"changed", bool(m_parts.changed)}});
    m_removed = m_parts.conversations.removed.connect([this](std::uint64_t id) { forget(id); });
}

OpenDccChats::~OpenDccChats() {
    m_removed.reset();
    for (const auto& chat : m_chats)
        if (chat->connection) chat->connection->setHandlers({});
}

void OpenDccChats::open(Tpickeritem& record, const std::string& nick,
                        std::unique_ptr<StreamSocket> connection,
                        const std::function<void()>& started) {
    auto chat = std::make_unique<Chat>();
    chat->conversation = record.id();
    chat->network = record.network;
    chat->nick = nick;
    chat->connecting = record.dccSide == DccSide::Connecting;
    chat->peer = connection->peerAddress();
    chat->connection = std::move(connection);
    const std::uint64_t id = chat->conversation;
    chat->lines = std::make_unique<BatchLoop>(m_parts.timers, m_parts.clock,
                                              [this, id] { return showNextLine(id); });
    StreamHandlers handlers;
    handlers.readable = [this, id] { onReadable(id); };
    handlers.disconnected = [this, id] { onDisconnected(id); };
    chat->connection->setHandlers(std::move(handlers));
    const bool waiting = chat->connection->bytesAvailable() > 0;
    m_chats.push_back(std::move(chat));
    changed();
    if (started) started();
    // An accepted peer may have spoken before it was handed over.
    if (waiting) onReadable(id);
}

void OpenDccChats::write(std::uint64_t conversation, const std::string& bytes) {
    Chat* chat = find(conversation);
    if (chat && chat->connection && chat->connection->isConnected()) chat->connection->write(bytes);
}

void OpenDccChats::closeAll() {
    closeWhere([](const Chat&) { return true; });
}

void OpenDccChats::closeNetwork(NetworkId network) {
    closeWhere([network](const Chat& chat) { return chat.network == network; });
}

template <class Which>
void OpenDccChats::closeWhere(Which which) {
    for (const auto& chat : m_chats) {
        if (!chat->connection || !which(*chat)) continue;
        chat->connection->setHandlers({});
        chat->connection->close();
        chat->connection.reset();
    }
    changed();
}

void OpenDccChats::addRows(std::vector<DccChatRow>& rows) const {
    for (const auto& chat : m_chats) {
        // The other user may have changed nick since: the conversation follows it.
        const Tpickeritem* record = m_parts.conversations.findbypanel(chat->conversation);
        rows.push_back({record ? record->nick : chat->nick, chat->peer,
                        chat->connection ? "Connected" : "Ended", chat->conversation});
    }
}

OpenDccChats::Chat* OpenDccChats::find(std::uint64_t conversation) const {
    for (const auto& chat : m_chats)
        if (chat->conversation == conversation) return chat.get();
    return nullptr;
}

void OpenDccChats::onReadable(std::uint64_t conversation) {
    Chat* chat = find(conversation);
    if (!chat || !chat->connection) return;
    const std::size_t available = chat->connection->bytesAvailable();
    if (available == 0) return;
    const std::string bytes = chat->connection->read(available);
    chat->buffer.append(bytes);
    // The side that connected announces each read as a whole, before its lines.
    if (chat->connecting) {
        const Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
        m_parts.events.RaiseEvent(record, kInboundEvent,
                                  {record ? record->nick : chat->nick, std::string(), bytes});
    }
    if (Chat* still = find(conversation)) still->lines->run();
}

void OpenDccChats::onDisconnected(std::uint64_t conversation) {
    if (!find(conversation)) return;
    onReadable(conversation);  // what came with the close
    Chat* chat = find(conversation);
    if (!chat || !chat->connection) return;
    std::unique_ptr<StreamSocket> gone = std::move(chat->connection);
    chat->endPending = true;
    changed();
    if (Chat* still = find(conversation)) still->lines->run();
}

bool OpenDccChats::showNextLine(std::uint64_t conversation) {
    Chat* chat = find(conversation);
    if (!chat) return false;
    if (const std::optional<std::string> line = chat->buffer.takeLine()) {
        showLine(conversation, *line);
        return true;
    }
    if (chat->endPending) showEnd(conversation);
    return false;
}

void OpenDccChats::showLine(std::uint64_t conversation, const std::string& line, bool whole) {
    const Chat* chat = find(conversation);
    Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
    if (!chat || !record) return;
    const bool connecting = chat->connecting;
    const std::string nick = record->nick;
    const std::string text = m_parts.formatLine(*record, line);
    record = m_parts.conversations.findbypanel(conversation);
    if (!record) return;
    // The side that connected shows the other user's lines in the user's own style.
    m_parts.conversations.addline(*record, text, connecting ? TextStyle::You : TextStyle::Other);
    record = m_parts.conversations.findbypanel(conversation);
    if (whole && record && record->fileserver && m_fileServer) {
        m_fileServer->servercommand(line, *record);
        if (!m_parts.conversations.findbypanel(conversation)) return;
    }
    if (!connecting)
        m_parts.events.RaiseEvent(m_parts.conversations.findbypanel(conversation), kInboundEvent,
                                  {nick, std::string(), line});
}

// The rest of a line without its LF, then the end, once. The rest is only shown: the
// connection broke while it was being typed, so it is no command ("get a" may be the start
// of "get abc").
void OpenDccChats::showEnd(std::uint64_t conversation) {
    Chat* chat = find(conversation);
    if (!chat) return;
    chat->endPending = false;
    const std::string rest = chat->buffer.takeRest();
    if (!trimBlanks(rest).empty()) showLine(conversation, rest, false);
    Tpickeritem* record = m_parts.conversations.findbypanel(conversation);
    if (!record) return;
    m_parts.conversations.addline(*record, "DCC Chat has been Terminated.", TextStyle::Server);
    record = m_parts.conversations.findbypanel(conversation);
    if (record && record->fileserver && m_fileServer) {
        m_fileServer->queueclose(conversation);
        record = m_parts.conversations.findbypanel(conversation);
    }
    if (record) m_parts.events.RaiseEvent(record, "DCC Chat has been terminated", {record->nick});
}

// The conversation closed: its connection goes with it.
void OpenDccChats::forget(std::uint64_t conversation) {
    for (auto it = m_chats.begin(); it != m_chats.end(); ++it) {
        if ((*it)->conversation != conversation) continue;
        std::unique_ptr<Chat> chat = std::move(*it);
        m_chats.erase(it);
        if (chat->connection) {
            chat->connection->setHandlers({});
            chat->connection->close();
        }
        changed();
        return;
    }
}

void OpenDccChats::changed() const {
    m_parts.changed();
}

}  // namespace nalvo
