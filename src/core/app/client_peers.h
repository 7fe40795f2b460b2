#pragma once

#include <string>

#include "core/net/connection_peers.h"
#include "core/net/numeric_replies.h"

namespace nalvo {

class ConversationRegistry;
class EventEngine;
class NumericReplies;
class MessageHandler;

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

    void raiseEvent(const std::string& name) override;

    /// Where other users' lines go; they are dropped until one is set.
    void setMessageHandler(MessageHandler* handler) { m_messages = handler; }

    void handleUserLine(const std::string& line) override;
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
};

/// The numeric replies' hand-offs that exist in the client so far: events reach the engine;
/// the requests, notify list and channel-list page join as they arrive.
class ClientNumericPeers : public NumericPeers {
  public:
    void setEvents(EventEngine* events) { m_events = events; }
    /// The channel modes of numeric 324 go to the message handler as a MODE line.
    void setMessageHandler(MessageHandler* handler) { m_messages = handler; }
    void handleUserLine(const std::string& line) override;
    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override;

  private:
    EventEngine* m_events = nullptr;
    MessageHandler* m_messages = nullptr;
};

}  // namespace nalvo
