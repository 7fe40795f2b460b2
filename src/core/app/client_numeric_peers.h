#pragma once

#include <string>
#include <vector>

#include "core/net/numeric_replies.h"

namespace nalvo {

class EventEngine;
class MessageHandler;
class ChannelListPage;
class NotifyWatch;
class RequestReplies;

/// The numeric replies' hand-offs: events reach the engine, answers to the user's questions
/// the request replies, channel modes the message handler, ISON and MONITOR answers the
/// network's watch over the notify list, and the channel-list page its rows and buttons.
class ClientNumericPeers final : public NumericPeers {
  public:
    struct Parts {
        EventEngine& events;
        MessageHandler& messages;
        RequestReplies& replies;
        NotifyWatch& notify;
        ChannelListPage& channelListPage;
    };

    explicit ClientNumericPeers(Parts parts) : m_parts(parts) {}

    void channelModes(const std::string& channelAndModes) override;
    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override;
    void userhostReply(const std::string& nick, const std::string& host) override;
    void isonReply(const std::string& names) override;
    void monitorReply(int numeric, const std::string& targets) override;
    void whoisReply(int numeric, const IrcMessage& reply) override;
    void namesReply(const std::string& channel, const std::string& names) override;
    void namesEnd(const std::string& channel) override;
    void banReply(const std::string& channel, const std::string& mask) override;
    void banListEnd(const std::string& channel) override;
    void setChannelListEnabled(bool on) override;

  private:
    Parts m_parts;
};

}  // namespace nalvo
