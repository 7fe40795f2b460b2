#pragma once

#include <string>
#include <vector>

#include "core/commands/request_peers.h"
#include "core/net/connection_peers.h"
#include "core/net/numeric_replies.h"

namespace nalvo {

class CommandInterpreter;
class ConversationRegistry;
class DnsLookup;
class EventEngine;
class IdentResponder;
class LagTimer;
class NumericReplies;
class MessageHandler;
class PendingRequests;
class Prompts;
class RequestReplies;

/// The client's side of the IRC connection's hooks, for the subsystems that are part of the
/// client: other users' lines reach the message handler, the server's notices and login
/// replies reach "Server Msgs.", and the teardown
/// clears the server view, closes the conversations and shows the first picker row.
class ClientPeers : public ConnectionPeers {
  public:
    explicit ClientPeers(ConversationRegistry& conversations);

    /// The numeric replies beyond the login (they need the connection, made after this).
    void setNumericReplies(NumericReplies* replies) { m_numerics = replies; }
    /// Where named events go (the engine is made after the connection).
    void setEvents(EventEngine* events) { m_events = events; }
    /// The services that run beside the connection: ident, the lag timer, the user's
    /// questions and their host lookup.
    void setIdentResponder(IdentResponder* ident) { m_ident = ident; }
    void setLagTimer(LagTimer* lagTimer) { m_lagTimer = lagTimer; }
    void setRequests(PendingRequests* requests, DnsLookup* dns) {
        m_requests = requests;
        m_dns = dns;
    }

    void raiseEvent(const std::string& name) override;
    /// The connect commands after login go to the command interpreter (made after this).
    void setInterpreter(CommandInterpreter* interpreter) { m_interpreter = interpreter; }
    void runCommand(const std::string& command) override;

    /// Where other users' lines go; they are dropped until one is set.
    void setMessageHandler(MessageHandler* handler) { m_messages = handler; }

    void handleUserLine(const std::string& line) override;
    void openIdentListener() override;
    void startLagTimer() override;
    void stopLagTimer() override;
    void discardRequests() override;
    void forgetHostLookup() override;
    void closeIdentListener() override;

    void handleServerReply(const ServerShape& shape, const std::string& line) override;
    void serverMessage(const std::string& text) override;

    void clearServerView() override;
    void closeConversations() override;
    void showFirstPickerRow() override;

  private:
    /// The numeric replies that do more than show their text (names, topics, whois, the
    /// channel list, errors...) join here with the rest of the numeric replies.
    void handleOtherNumeric(int numeric, const ServerShape& shape, const std::string& line);

    ConversationRegistry& m_conversations;
    MessageHandler* m_messages = nullptr;
    NumericReplies* m_numerics = nullptr;
    EventEngine* m_events = nullptr;
    IdentResponder* m_ident = nullptr;
    LagTimer* m_lagTimer = nullptr;
    PendingRequests* m_requests = nullptr;
    DnsLookup* m_dns = nullptr;
    CommandInterpreter* m_interpreter = nullptr;
};

/// The numeric replies' hand-offs that exist in the client so far: events reach the engine,
/// answers to the user's questions reach the pending requests; the notify list and
/// channel-list page join as they arrive.
class ClientNumericPeers : public NumericPeers {
  public:
    void setEvents(EventEngine* events) { m_events = events; }
    /// The channel modes of numeric 324 go to the message handler as a MODE line.
    void setMessageHandler(MessageHandler* handler) { m_messages = handler; }
    void handleUserLine(const std::string& line) override;
    void setRequestReplies(RequestReplies* replies) { m_replies = replies; }

    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override;
    void userhostReply(const std::string& nick, const std::string& host) override;
    void whoisReply(int numeric, const ServerShape& shape) override;
    void namesReply(const std::string& channel, const std::string& names) override;
    void namesEnd(const std::string& channel) override;
    void banReply(const std::string& channel, const std::string& mask) override;
    void banListEnd(const std::string& channel) override;

  private:
    EventEngine* m_events = nullptr;
    MessageHandler* m_messages = nullptr;
    RequestReplies* m_replies = nullptr;
};

/// What the pending requests hand on that exists in the client so far: events reach the
/// engine, "/dns" lookups the host lookup and ban lists their window; the ignore list and
/// notify rows join as they arrive.
class ClientRequestPeers : public RequestPeers {
  public:
    explicit ClientRequestPeers(Prompts& prompts) : m_prompts(prompts) {}
    void setEvents(EventEngine* events) { m_events = events; }
    void setDnsLookup(DnsLookup* dns) { m_dns = dns; }

    void raiseEvent(const std::string& name, const std::vector<std::string>& values) override;
    void startHostLookup(std::uint64_t serial, const std::string& host) override;
    std::vector<std::string> showBanList(const std::string& channel,
                                         const std::vector<std::string>& masks) override;

  private:
    Prompts& m_prompts;
    EventEngine* m_events = nullptr;
    DnsLookup* m_dns = nullptr;
};

}  // namespace nalvo
