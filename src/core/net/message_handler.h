#pragma once

#include <string>
#include <string_view>

#include "core/net/away_replies.h"
#include "core/net/ctcp_handler.h"
#include "core/net/irc_message.h"
#include "core/net/message_context.h"
#include "core/net/mode_handler.h"
#include "core/net/net_batches.h"

namespace nalvo {

class NickList;
class Tpickeritem;

/// Every line another user caused (or the server echoed for the user): PRIVMSG and NOTICE
/// with their CTCP requests and replies, JOIN, PART, QUIT, NICK, TOPIC, INVITE, KICK and
/// MODE, and AWAY, ACCOUNT, CHGHOST and SETNAME. Keeps the channels' nick lists and modes current,
/// shows what happened in the right conversation, answers CTCP and hands everything else on through
/// the message peers.
class MessageHandler {
  public:
    using Parts = MessageContext::Parts;

    explicit MessageHandler(Parts parts);
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    /// One line from the server that does not carry the server's own prefix. A line whose
    /// source is no user (a server's MODE aside) or that names no target is dropped.
    void HandleUserLine(const IrcMessage& line);
    /// The channel's modes as the server reports them on request: the state changes silently.
    void channelModes(const std::string& channelAndModes) {
        m_modes.channelModesReply(channelAndModes);
    }
    /// The display text of a line received in a DCC chat with `conversation`'s nick, with
    /// CTCP SOUND played and ACTION shown as such.
    std::string FormatDccChatLine(Tpickeritem& conversation, const std::string& line);
    /// A netsplit or netjoin batch: the nick lists change as its QUITs and JOINs say, and
    /// each channel shows one summary line instead of a line per user.
    void HandleNetBatch(const NetBatch& batch);

  private:
    void join(const IrcMessage& line);
    void joinedByMe(const std::string& channel);
    void part(const IrcMessage& line);
    void quit(const IrcMessage& line);
    void nick(const IrcMessage& line);
    void topic(const IrcMessage& line);
    void invite(const IrcMessage& line);
    void kick(const IrcMessage& line);
    void privmsg(const IrcMessage& line);
    /// The server's copy of the user's own PRIVMSG (echo-message, or a bouncer's copy of a
    /// line sent from another device), shown as typed, in a private chat opened for it when
    /// there is none; CTCP requests were shown when sent. False when the line is no such copy.
    bool ownEcho(const IrcMessage& line);
    /// A bouncer's copy of a notice the user sent from another device.
    void ownNotice(const IrcMessage& line);
    /// invite-notify: another member of a channel was invited to it.
    void inviteOfOther(const IrcMessage& line);
    /// away-notify, account-notify and chghost: what the nick lists know of a user changed.
    void awayChange(const IrcMessage& line);
    void accountChange(const IrcMessage& line);
    void hostChange(const IrcMessage& line);
    /// setname: a user's new real name, and the user's own said in "Server Msgs.".
    void realNameChange(const IrcMessage& line);
    /// With message-tags, a line tagged "bot" marks its sender a bot.
    void botTag(const IrcMessage& line);
    /// A JOIN's address and, with extended-join, its account and real name, kept in the
    /// channel's list.
    void keepJoinDetails(NickList& list, const IrcMessage& line);
    void channelMessage(const IrcMessage& line);
    void privateMessage(const IrcMessage& line);
    void notice(const IrcMessage& line);
    /// The file server's trigger word, typed by another user, starts a DCC chat.
    void fileServerTrigger(const IrcMessage& line);
    /// "!nick file": another user asks for a sound from the default sound folder.
    void soundRequest(const IrcMessage& line);
    /// Drops the PRIVMSG and NOTICE lines of ignored users and of flooding ones.
    bool filtered(const IrcMessage& line);

    MessageContext m_context;
    AwayReplies m_awayReplies;
    CtcpHandler m_ctcp;
    ModeHandler m_modes;
};

}  // namespace nalvo
