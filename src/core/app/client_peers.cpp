/*
 * Connects one IRC connection's hand-offs to the client's subsystems through the references in
 * Parts. Incoming lines are sorted in handleServerReply: MODE goes to the message handler,
 * standard replies are shown, and numerics are either printed in "Server Msgs." or passed to the
 * numeric replies. Teardown calls act on this network only, keyed by conversations.id(). The
 * exception is the file server, which sharedPartsHere lets this network start and stop outright.
 * On a reconnect keepConversations marks the open windows and openChannels lists the channels,
 * with keys, to join again.
 */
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
#include "core/net/standard_replies.h"
#include "core/settings/notify_watch.h"

namespace nalvo {

namespace {

// The login replies that are only shown in "Server Msgs.".
constexpr std::array<int, 10> kShownReplies = {1, 2, 3, 4, 255, 265, 266, 372, 375, 377};

// The number of a numeric command, -1 for a word.
int numericOf(const std::string& command) {
    // Accepts one to three decimal digits only, so "005" gives 5, "372" gives 372, and "1234", ""
    // or "PONG" give -1; leading zeros collapse, so "5" and "005" are the same number.
    if (command.empty() || command.size() > 3) return -1;
    int number = 0;
    for (const char c : command) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

void ClientPeers::handleUserLine(const IrcMessage& line) {
    m_parts.messages.HandleUserLine(line);
}

// The order matters: MODE and standard replies are taken before the numeric parse, so neither can
// reach the numeric handler.
void ClientPeers::handleServerReply(const IrcMessage& reply) {
    // The server may set modes in its own name, as another server of the network may.
    if (reply.command == "MODE") {
        m_parts.messages.HandleUserLine(reply);
        return;
    }
    if (isStandardReply(reply.command)) {
        showStandardReply(m_parts.conversations, reply);
        return;
    }
    // The network's own name, once its server tells it, names it in the picker.
    if (reply.command == "005")
        m_parts.conversations.setCaption(m_parts.conversations.serverFeatures().network());
    // After "005" sets the caption it still falls through here; 5 is not in kShownReplies, so it
    // also goes to the numeric replies.
    const int numeric = numericOf(reply.command);
    if (numeric < 0) return;  // a PONG in the server's name changes nothing here
    // A hit, e.g. 372, prints only the reply's readable text in "Server Msgs."; a miss, e.g. 433,
    // is handled by the numeric replies instead.
    if (std::find(kShownReplies.begin(), kShownReplies.end(), numeric) != kShownReplies.end())
        m_parts.conversations.servermessage(readableReplyText(reply.rest()));
    else
        m_parts.numerics.handle(numeric, reply);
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

void ClientPeers::servermessage(const std::string& text) {
    m_parts.conversations.servermessage(text);
}

void ClientPeers::raiseEvent(const std::string& name) {
    m_parts.events.RaiseEvent(nullptr, name);
}

void ClientPeers::runcommand(const std::string& command) {
    // Runs as a command typed in no conversation, with the channel class and no arguments.
    m_parts.interpreter.runcommand(nullptr, ConversationClass::Channel, {}, command);
}

void ClientPeers::openIdentListener(const PortPair& ports) {
    // The listener is registered under this network's id, which closeIdentListener uses to close
    // it again, and the exchange is echoed to this network's raw console.
    m_parts.ident.open(
        {.network = m_parts.conversations.id(), .ports = ports, .raw = &m_parts.raw});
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
    // Only the network that owns the shared parts may start the file server.
    if (m_parts.sharedPartsHere) m_parts.fileServer.startIfOn();
}

void ClientPeers::stopLagTimer() {
    m_parts.lagTimer.stop();
}

void ClientPeers::discardrequests() {
    m_parts.requests.discardrequests();
}

void ClientPeers::forgetHostLookup() {
    m_parts.dns.forget();
}

void ClientPeers::resetDccPrompts() {
    // Both DCC kinds reset only the prompts that belong to this network.
    m_parts.dccChatRequests.resetPrompts(m_parts.conversations.id());
    m_parts.dccTransfers.resetPrompts(m_parts.conversations.id());
}

void ClientPeers::clearNotifyStatus() {
    m_parts.notify.clearnotify();
}

void ClientPeers::clearServerView() {
    // Either the server-messages record or its chat view may be missing; then nothing is cleared.
    if (Tpickeritem* server = m_parts.conversations.serverMessages())
        if (server->chatview) server->chatview->clear();
}

void ClientPeers::stopFileServer() {
    // The owning network stops the whole server; any other network closes only the visits made
    // through it, leaving the server running.
    if (m_parts.sharedPartsHere)
        m_parts.fileServer.stop();
    else
        m_parts.fileServer.closeVisits(m_parts.conversations.id());
}

void ClientPeers::closeDccConnections() {
    m_parts.dccChats.closeNetwork(m_parts.conversations.id());
    m_parts.dccTransfers.closeNetwork(m_parts.conversations.id());
}

void ClientPeers::closeIdentListener() {
    m_parts.ident.close(m_parts.conversations.id());
}

void ClientPeers::closeConversations() {
    m_parts.conversations.closeall();
}

void ClientPeers::keepConversations() {
    // Keeps the windows through a reconnect instead of closing them: channels are reset to await
    // their join, and channel and private windows both get the notice line; other classes are left
    // untouched.
    const NetworkConversations& conversations = m_parts.conversations;
    for (Tpickeritem* kept : conversations.records()) {
        Tpickeritem& record = *kept;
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

// Each channel record yields its name, and its key only when keyset is true; otherwise the key is
// empty, so a channel whose key flag is off rejoins without one.
std::vector<ChannelToRejoin> ClientPeers::openChannels() const {
    std::vector<ChannelToRejoin> open;
    for (const Tpickeritem* channel : m_parts.conversations.records()) {
        const Tpickeritem& record = *channel;
        if (record.classCode == ConversationClass::Channel)
            open.push_back({record.channel, record.keyset ? record.channelkey : std::string()});
    }
    return open;
}

void ClientPeers::showFirstPickerRow() {
    // Acts as a left click on the picker's top row, so whatever that click does for a row happens
    // here too.
    m_parts.conversations.picker().leftClick(m_parts.conversations.picker().topRow());
}

}  // namespace nalvo
