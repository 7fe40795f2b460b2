#include "core/app/client_peers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/chat/conversation_registry.h"
#include "core/commands/command_interpreter.h"
#include "core/commands/dns_lookup.h"
#include "core/commands/pending_requests.h"
#include "core/commands/request_replies.h"
#include "core/common/text.h"
#include "core/events/event_engine.h"
#include "core/net/ident_responder.h"
#include "core/net/lag_timer.h"
#include "core/net/message_handler.h"
#include "core/net/numeric_replies.h"
#include "core/ports/prompts.h"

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

ClientPeers::ClientPeers(ConversationRegistry& conversations) : m_conversations(conversations) {}

void ClientPeers::runCommand(const std::string& command) {
    if (m_interpreter) m_interpreter->runcommand(nullptr, ConversationClass::Channel, {}, command);
}

void ClientPeers::handleUserLine(const std::string& line) {
    if (m_messages == nullptr) return;
    // Another server of the network (not the one connected to) may set modes too.
    const std::optional<std::string> serverMode = serverModeAsUserLine(line);
    m_messages->HandleUserLine(serverMode ? *serverMode : line);
}

void ClientPeers::handleServerReply(const ServerShape& shape, const std::string& line) {
    if (equalsNoCase(shape.command, "MODE")) {
        const std::optional<std::string> mode = serverModeAsUserLine(line);
        if (mode && m_messages != nullptr) m_messages->HandleUserLine(*mode);
        return;
    }
    const int numeric = numericOf(shape.command);
    if (numeric < 0) return;  // a PONG in the server's name changes nothing here
    if (std::find(kShownReplies.begin(), kShownReplies.end(), numeric) != kShownReplies.end())
        m_conversations.servermessage(shape.trailing);
    else
        handleOtherNumeric(numeric, shape, line);
}

void ClientPeers::handleOtherNumeric(int numeric, const ServerShape& shape,
                                     const std::string& /*line*/) {
    if (m_numerics) m_numerics->handle(numeric, shape);
}

void ClientPeers::serverMessage(const std::string& text) {
    m_conversations.servermessage(text);
}

void ClientPeers::clearServerView() {
    if (Tpickeritem* server = m_conversations.serverMessages())
        if (server->chatview) server->chatview->clear();
}

void ClientPeers::closeConversations() {
    m_conversations.closeall(ConversationRegistry::FixedEntries::Keep);
}

void ClientPeers::showFirstPickerRow() {
    m_conversations.picker().leftClick(m_conversations.picker().topRow());
}

void ClientPeers::raiseEvent(const std::string& name) {
    if (m_events) m_events->RaiseEvent(nullptr, name);
}

void ClientNumericPeers::handleUserLine(const std::string& line) {
    if (m_messages) m_messages->HandleUserLine(line);
}

void ClientPeers::openIdentListener() {
    if (m_ident) m_ident->open();
}

void ClientPeers::closeIdentListener() {
    if (m_ident) m_ident->close();
}

void ClientPeers::startLagTimer() {
    if (m_lagTimer) m_lagTimer->start();
}

void ClientPeers::stopLagTimer() {
    if (m_lagTimer) m_lagTimer->stop();
}

void ClientPeers::discardRequests() {
    if (m_requests) m_requests->discardrequests();
}

void ClientPeers::forgetHostLookup() {
    if (m_dns) m_dns->forget();
}

void ClientNumericPeers::raiseEvent(Tpickeritem* conversation, const std::string& name,
                                    const std::vector<std::string>& values) {
    if (m_events) m_events->RaiseEvent(conversation, name, values);
}

void ClientNumericPeers::userhostReply(const std::string& nick, const std::string& host) {
    if (m_replies) m_replies->userhostReply(nick, host);
}

void ClientNumericPeers::whoisReply(int numeric, const ServerShape& shape) {
    if (m_replies) m_replies->whoisReply(numeric, shape);
}

void ClientNumericPeers::namesReply(const std::string& channel, const std::string& names) {
    if (m_replies) m_replies->namesReply(channel, names);
}

void ClientNumericPeers::namesEnd(const std::string& channel) {
    if (m_replies) m_replies->namesEnd(channel);
}

void ClientNumericPeers::banReply(const std::string& channel, const std::string& mask) {
    if (m_replies) m_replies->banReply(channel, mask);
}

void ClientNumericPeers::banListEnd(const std::string& channel) {
    if (m_replies) m_replies->banListEnd(channel);
}

void ClientRequestPeers::raiseEvent(const std::string& name,
                                    const std::vector<std::string>& values) {
    if (m_events) m_events->RaiseEvent(nullptr, name, values);
}

std::vector<std::string> ClientRequestPeers::showBanList(const std::string& channel,
                                                         const std::vector<std::string>& masks) {
    return m_prompts.banList(channel, masks);
}

void ClientRequestPeers::startHostLookup(std::uint64_t serial, const std::string& host) {
    if (m_dns) m_dns->LookupName(serial, host);
}

}  // namespace nalvo
