#pragma once

#include <string>
#include <string_view>

#include "core/net/away_replies.h"
#include "core/net/ctcp_handler.h"
#include "core/net/message_context.h"
#include "core/net/mode_handler.h"
#include "core/net/net_batches.h"
#include "core/net/server_line.h"

namespace nalvo {

class NickList;
class Tpickeritem;

/// Every line another user caused (or the server echoed for the user): PRIVMSG and NOTICE
/// with their CTCP requests and replies, JOIN, PART, QUIT, NICK, TOPIC, INVITE, KICK and
/// MODE, and AWAY, ACCOUNT and CHGHOST. Keeps the channels' nick lists and modes current, shows
/// what happened in the right conversation, answers CTCP and hands everything else on through the
/// message peers.
class MessageHandler {
  public:
    using Parts = MessageContext::Parts;

    explicit MessageHandler(Parts parts);
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    /// One line from the server that does not carry the server's own prefix; a line that
    /// cannot be split into nick, user and host, command and target is dropped.
    void HandleUserLine(const std::string& line);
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
    void join(const UserShape& line);
    void joinedByMe(const std::string& channel);
    void part(const UserShape& line);
    void quit(const UserShape& line);
    void nick(const UserShape& line);
    void topic(const UserShape& line);
    void invite(const UserShape& line);
    void kick(const UserShape& line);
    void privmsg(const UserShape& line, const std::string& rawLine);
    /// The server's copy of the user's own PRIVMSG (echo-message, or a bouncer's copy of a
    /// line sent from another device), shown as typed, in a private chat opened for it when
    /// there is none; CTCP requests were shown when sent. False when the line is no such copy.
    bool ownEcho(const UserShape& line);
    /// A bouncer's copy of a notice the user sent from another device.
    void ownNotice(const UserShape& line);
    /// invite-notify: another member of a channel was invited to it.
    void inviteOfOther(const UserShape& line);
    /// away-notify, account-notify and chghost: what the nick lists know of a user changed.
    void awayChange(const UserShape& line);
    void accountChange(const UserShape& line);
    void hostChange(const UserShape& line);
    /// A JOIN's address and, with extended-join, its account, kept in the channel's list.
    void keepJoinDetails(NickList& list, const UserShape& line);
    void channelMessage(const UserShape& line);
    void privateMessage(const UserShape& line);
    void notice(const UserShape& line);
    /// The file server's trigger word, typed by another user, starts a DCC chat.
    void fileServerTrigger(const UserShape& line);
    /// "!nick file": another user asks for a sound from the default sound folder.
    void soundRequest(const UserShape& line);
    /// Drops the PRIVMSG and NOTICE lines of ignored users and of flooding ones.
    bool filtered(const UserShape& line);

    MessageContext m_context;
    AwayReplies m_awayReplies;
    CtcpHandler m_ctcp;
    ModeHandler m_modes;
};

}  // namespace nalvo
