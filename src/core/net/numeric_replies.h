#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/network_conversations.h"
#include "core/net/irc_message.h"

namespace nalvo {

class ChannelListing;
class Clock;
class IrcSession;
class Tpickeritem;

/// What the numeric replies hand to parts of the client that answer the user's own requests
/// or keep lists.
class NumericPeers {
  public:
    virtual ~NumericPeers() = default;

    /// The channel's modes (324): the channel, the mode word and its parameters.
    virtual void channelModes(const std::string& channelAndModes) = 0;
    /// A named event for the script engine and the event sounds.
    virtual void raiseEvent(Tpickeritem* conversation, const std::string& name,
                            const std::vector<std::string>& values) = 0;
    /// USERHOST answer (302): the address of nick.
    virtual void userhostReply(const std::string& nick, const std::string& host) = 0;
    /// ISON answer (303): the nicknames online, for the notify list.
    virtual void isonReply(const std::string& names) = 0;
    /// MONITOR's word on the nicknames named, separated by commas: online (730, each
    /// "nick!user@host"), offline (731) or refused because the list is full (734).
    virtual void monitorReply(int numeric, const std::string& targets) = 0;
    /// One whois line (311, 312, 313, 317, 319, 330, 335) or its end (318), for the whois
    /// request.
    virtual void whoisReply(int numeric, const IrcMessage& reply) = 0;
    /// Names of a channel the user is not in (353) and their end (366), for the names request.
    virtual void namesReply(const std::string& channel, const std::string& names) = 0;
    virtual void namesEnd(const std::string& channel) = 0;
    /// One ban mask (367) and the end of the ban list (368), for the ban-list request.
    virtual void banReply(const std::string& channel, const std::string& mask) = 0;
    virtual void banListEnd(const std::string& channel) = 0;
    /// The channel-list buttons are usable again (the list ended or could not be had).
    virtual void setChannelListEnabled(bool on) = 0;
};

/// The numeric replies and notices that the server sends in its own name once the login
/// has begun: texts for the status line and "Server Msgs.", topics and names for the channel
/// conversations, the channel list and its archive, and the answers to the user's requests.
class NumericReplies {
  public:
    struct Parts {
        NetworkConversations conversations;
        IrcSession& session;
        ChannelListing& channelList;
        NumericPeers& peers;
        std::filesystem::path programFolder;
        /// Tells when a channel's topic was set; without it the time is left out.
        const Clock* clock = nullptr;
    };

    explicit NumericReplies(Parts parts) : m_parts(std::move(parts)) {}

    /// A line whose command is a number (a notice or another word is not handled here).
    void handle(int numeric, const IrcMessage& reply);

  private:
    void statusline(const std::string& text);
    void showUnknown(const IrcMessage& reply);
    void userhostReplies(std::string_view text);
    bool errorReply(int numeric, const IrcMessage& reply);
    void channelListEntry(const IrcMessage& reply);
    void channelListEnd();
    void topicAtJoin(const IrcMessage& reply);
    void topicSetterAtJoin(const IrcMessage& reply);
    void joinSummary(Tpickeritem& conversation);
    void names(const IrcMessage& reply);
    void namesEnd(const IrcMessage& reply);
    void banListLine(int numeric, const IrcMessage& reply);

    Parts m_parts;
    std::string m_users251;  // the 251 text, shown again with the 252 text
};

}  // namespace nalvo
