#include "core/app/client_peers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/app/channel_list_page.h"
#include "core/chat/conversation_registry.h"
#include "core/commands/command_interpreter.h"
#include "core/commands/dns_lookup.h"
#include "core/commands/pending_requests.h"
#include "core/common/text.h"
#include "core/dcc/dcc_chat_requests.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_transfers.h"
#include "core/events/event_engine.h"
#include "core/fileserver/file_server.h"
#include "core/net/ident_responder.h"
#include "core/net/lag_timer.h"
#include "core/net/message_handler.h"
#include "core/net/numeric_replies.h"
#include "core/net/reply_text.h"
#include "core/settings/notify_list.h"

namespace nalvo {

namespace {

// The login replies that are only shown in "Server Msgs.".
constexpr std::array<int, 10> kShownReplies = {1, 2, 3, 4, 255, 265, 266, 372, 375, 377};

// The number of a numeric command, -1 for a word.
int numericOf(const std::string& command) {
    if (command.empty() || command.size() > 3) return -1;
    int number = 0;
    for (const char c : command) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// A MODE in a server's own name (":irc.example.net MODE #c +o carol", as servers send when
// networks rejoin) in the user form the mode handler reads, with the server as the setter.
// Nothing for other lines and for lines that carry a user's address.
std::optional<std::string> serverModeAsUserLine(std::string_view line) {
    if (!line.starts_with(':')) return std::nullopt;
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view server = line.substr(1, blank - 1);
    if (server.empty() || server.find('!') != std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(blank + 1);
    if (!equalsNoCase(rest.substr(0, rest.find(' ')), "MODE")) return std::nullopt;
    return ":" + std::string(server) + "!server@" + std::string(server) + " " + std::string(rest);
}

}  // namespace

void ClientPeers::handleUserLine(const std::string& line) {
    // Another server of the network (not the one connected to) may set modes too.
    const std::optional<std::string> serverMode = serverModeAsUserLine(line);
    m_parts.messages.HandleUserLine(serverMode ? *serverMode : line);
}

void ClientPeers::handleServerReply(const ServerShape& shape, const std::string& line) {
    if (equalsNoCase(shape.command, "MODE")) {
        if (const std::optional<std::string> mode = serverModeAsUserLine(line))
            m_parts.messages.HandleUserLine(*mode);
        return;
    }
    const int numeric = numericOf(shape.command);
    if (numeric < 0) return;  // a PONG in the server's name changes nothing here
    if (std::find(kShownReplies.begin(), kShownReplies.end(), numeric) != kShownReplies.end())
        m_parts.conversations.servermessage(readableReplyText(shape.rest));
    else
        m_parts.numerics.handle(numeric, shape);
}

void ClientPeers::handleNetBatch(const NetBatch& batch) {
    m_parts.messages.HandleNetBatch(batch);
}

void ClientPeers::setLineTime(std::optional<std::int64_t> unixMillis) {
    m_parts.conversations.setLineTime(unixMillis);
}

void ClientPeers::setLineReplayed(bool replayed) {
    m_parts.conversations.setLineReplayed(replayed);
}

void ClientPeers::serverMessage(const std::string& text) {
    m_parts.conversations.servermessage(text);
}

void ClientPeers::raiseEvent(const std::string& name) {
    m_parts.events.RaiseEvent(nullptr, name);
}

void ClientPeers::runCommand(const std::string& command) {
    m_parts.interpreter.runcommand(nullptr, ConversationClass::Channel, {}, command);
}

void ClientPeers::openIdentListener() {
    m_parts.ident.open();
}

void ClientPeers::setJoinSelectedEnabled(bool on) {
    m_parts.channelListPage.setJoinSelectedEnabled(on);
}

void ClientPeers::startLagTimer() {
    m_parts.lagTimer.start();
}

void ClientPeers::setChannelListEnabled(bool on) {
    m_parts.channelListPage.setListEnabled(on);
}

void ClientPeers::startFileServerIfOn() {
    m_parts.fileServer.startIfOn();
}

void ClientPeers::stopLagTimer() {
    m_parts.lagTimer.stop();
}

void ClientPeers::discardRequests() {
    m_parts.requests.discardrequests();
}

void ClientPeers::forgetHostLookup() {
    m_parts.dns.forget();
}

void ClientPeers::resetDccPrompts() {
    m_parts.dccChatRequests.resetPrompts();
    m_parts.dccTransfers.resetPrompts();
}

void ClientPeers::clearNotifyStatus() {
    m_parts.notify.clearnotify();
}

void ClientPeers::clearServerView() {
    if (Tpickeritem* server = m_parts.conversations.serverMessages())
        if (server->chatview) server->chatview->clear();
}

void ClientPeers::stopFileServer() {
    m_parts.fileServer.stop();
}

void ClientPeers::closeDccConnections() {
    m_parts.dccChats.closeAll();
    m_parts.dccTransfers.closeAll();
}

void ClientPeers::closeIdentListener() {
    m_parts.ident.close();
}

void ClientPeers::closeConversations() {
    m_parts.conversations.closeall(ConversationRegistry::FixedEntries::Keep);
}

void ClientPeers::keepConversations() {
    ConversationRegistry& conversations = m_parts.conversations;
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        Tpickeritem& record = conversations.at(i);
        if (record.classCode == ConversationClass::Channel) {
            // Not in the channel until the server confirms the join again; its NAMES refill
            // the list.
            record.rejoining = true;
            record.mystatus = MyStatus::Slime;
            if (record.nicklist) record.nicklist->clear();
        }
        if (record.classCode == ConversationClass::Channel ||
            record.classCode == ConversationClass::Private)
            conversations.addline(record, "Disconnected \u2014 reconnecting\u2026",
                                  TextStyle::Server);
    }
}

std::vector<ChannelToRejoin> ClientPeers::openChannels() const {
    std::vector<ChannelToRejoin> open;
    const ConversationRegistry& conversations = m_parts.conversations;
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        const Tpickeritem& record = conversations.at(i);
        if (record.classCode == ConversationClass::Channel)
            open.push_back({record.channel, record.keyset ? record.channelkey : std::string()});
    }
    return open;
}

void ClientPeers::showFirstPickerRow() {
    m_parts.conversations.picker().leftClick(m_parts.conversations.picker().topRow());
}

}  // namespace nalvo
