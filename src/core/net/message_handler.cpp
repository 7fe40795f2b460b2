#include "core/net/message_handler.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/join_who.h"
#include "core/net/message_peers.h"
#include "core/settings/favourite_channels.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

bool isChat(const Tpickeritem& record) {
    return record.classCode == ConversationClass::Private ||
           record.classCode == ConversationClass::Dcc;
}

// The ids of every conversation, so a walk survives conversations closing under it.
std::vector<std::uint64_t> conversationIds(const NetworkConversations& conversations) {
    std::vector<std::uint64_t> ids;
    for (const Tpickeritem* record : conversations.records())
        ids.push_back(record->id());
    return ids;
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + separator.size());
    }
}

// The real name of a file another user asked for by name, matched without regard to case in
// the folder itself; names that could reach outside the folder are refused.
std::optional<std::string> findRequestedFile(const std::filesystem::path& folder,
                                             std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string real = entry.path().filename().string();
        if (equalsNoCase(real, name) && entry.is_regular_file(error)) return real;
    }
    return std::nullopt;
}

}  // namespace

MessageHandler::MessageHandler(Parts parts)
    : m_context(std::move(parts)),
      m_awayReplies(m_context.clock()),
      m_ctcp(m_context),
      m_modes(m_context) {}

void MessageHandler::HandleUserLine(const IrcMessage& line) {
    const std::string& command = line.command;
    // A MODE in a server's own name, as servers send when networks rejoin: the server is the
    // one who set it.
    const bool serverMode =
        command == "MODE" && !line.fromUser() && !line.source.empty() && !line.hasUserAddress();
    if (!line.fromUser() && !serverMode) return;
    // "AWAY" alone (back again) is the one line handled without a parameter.
    if (line.params.empty() && command != "AWAY") return;
    // A line naming no channel has no conversation to change.
    if (trimBlanks(line.target()).empty() &&
        (command == "JOIN" || command == "PART" || command == "KICK" || command == "TOPIC" ||
         command == "MODE"))
        return;
    if (command == "PRIVMSG")
        privmsg(line);
    else if (command == "NOTICE")
        notice(line);
    else if (command == "JOIN")
        join(line);
    else if (command == "PART")
        part(line);
    else if (command == "QUIT")
        quit(line);
    else if (command == "NICK")
        nick(line);
    else if (command == "TOPIC")
        topic(line);
    else if (command == "INVITE")
        invite(line);
    else if (command == "KICK")
        kick(line);
    else if (command == "MODE")
        m_modes.handle(line);
    else if (command == "AWAY")
        awayChange(line);
    else if (command == "ACCOUNT")
        accountChange(line);
    else if (command == "CHGHOST")
        hostChange(line);
    else if (command == "SETNAME")
        realNameChange(line);
    botTag(line);
}

bool MessageHandler::filtered(const IrcMessage& line) {
    MessagePeers& peers = m_context.peers();
    if (peers.isignored(line.nickLower(), line.userHost())) return true;
    return m_context.settings().ignore.floodProtection &&
           peers.floodcheck(line.target(), line.nick, line.userHost());
}

void MessageHandler::join(const IrcMessage& line) {
    const std::string& channel = line.target();
    if (m_context.isMe(line.nick)) {
        joinedByMe(channel);
        return;
    }
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = conversations.findchannel(channel);
    if (record == nullptr || !record->nicklist) return;
    if (record->nicklist->find(line.nick) >= 0) return;  // already listed, in any rank
    record->nicklist->add(m_context.features().noRank(), line.nick);
    keepJoinDetails(*record->nicklist, line);
    if (!record->hidejoins)
        conversations.addline(
            *record, "*** " + line.nick + " (" + line.userHost() + ") has Joined the Channel.",
            TextStyle::Server);
    m_context.raise(record, "a user is joining channel", {line.nick, line.userHost(), channel});
}

void MessageHandler::joinedByMe(const std::string& channel) {
    const NetworkConversations& conversations = m_context.conversations();
    // A second confirmation of the same channel must not open a second conversation; one kept
    // open over a reconnect is joined again in its place.
    Tpickeritem* kept = conversations.findchannel(channel);
    if (kept != nullptr && !kept->rejoining) return;
    const std::uint64_t keptId = kept != nullptr ? kept->id() : 0;
    if (kept != nullptr) kept->rejoining = false;
    m_context.raise(nullptr, "you joining channel", {channel});
    conversations.statusline("Joined " + channel);
    kept = conversations.findbypanel(keptId);
    Tpickeritem& joined = kept != nullptr ? *kept : conversations.openchannel(channel);
    const std::uint64_t id = joined.id();
    // The end of the names that follow tells the topic and who is here; what was known of the
    // topic before a rejoin is said again by the server, or is gone.
    joined.joinSummaryDue = true;
    joined.topic.clear();
    joined.topicSetBy.clear();
    joined.topicSetAt = 0;
    m_context.send("MODE", {channel});
    // A server that lists nobody on its own (no-implicit-names) is asked: the nick list needs
    // the names.
    IrcSession& session = m_context.session();
    if (session.capabilityEnabled("no-implicit-names") ||
        session.capabilityEnabled("draft/no-implicit-names"))
        m_context.send("NAMES", {channel});
    joined.joinWhoDue = m_context.features().whox();
    if (joined.joinWhoDue) m_context.send("WHO", joinWhoParams(channel));

    for (const std::string& row : m_context.settings().channels.favourites) {
        const FavouriteChannel favourite = parseFavourite(row);
        if (!m_context.same(trimBlanks(favourite.channel), channel)) continue;
        for (const std::string& command : split(favourite.commands, kCommandSeparator)) {
            Tpickeritem* record = conversations.findbypanel(id);
            if (record == nullptr) return;
            if (!trimBlanks(command).empty()) m_context.peers().runcommand(*record, command);
        }
        return;  // only the first matching row
    }
}

void MessageHandler::part(const IrcMessage& line) {
    // The user's own PART closed the conversation when it was sent.
    if (m_context.isMe(line.nick)) return;
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = conversations.findchannel(line.target());
    if (record == nullptr || !record->nicklist) return;
    if (!record->nicklist->remove(line.nick)) return;
    if (record->hideparts) return;
    conversations.addline(*record, "*** " + line.nick + " has Left the Channel.",
                          TextStyle::Server);
    m_context.raise(record, "a user is leaving channel", {line.nick, record->channel});
}

void MessageHandler::quit(const IrcMessage& line) {
    const std::string reason(line.textFrom(0));
    const std::string notice = "*** " + line.nick + " has Quit IRC (" + reason + ")";
    const NetworkConversations& conversations = m_context.conversations();
    for (const std::uint64_t id : conversationIds(conversations)) {
        Tpickeritem* record = conversations.findbypanel(id);
        if (record == nullptr) continue;
        if (record->classCode == ConversationClass::Channel) {
            if (!record->nicklist || !record->nicklist->remove(line.nick)) continue;
            if (record->hidequits) continue;
            conversations.addline(*record, notice, TextStyle::Server);
            m_context.raise(nullptr, "a user is quitting irc", {line.nick, reason});
        } else if (isChat(*record) && m_context.same(record->nick, line.nick)) {
            conversations.addline(*record, notice, TextStyle::Server);
        }
    }
}

void MessageHandler::nick(const IrcMessage& line) {
    const std::string& renamed = line.target();
    if (renamed.empty()) return;
    const bool me = m_context.isMe(line.nick);
    const NetworkConversations& conversations = m_context.conversations();
    if (me) {
        conversations.statusline("You are now " + renamed + ".");
        m_context.raise(nullptr, "You Changing Nickname", {line.nick, renamed});
    } else {
        m_context.raise(nullptr, "A User is Changing Nickname", {line.nick, renamed});
    }

    const std::string notice = "*** " + line.nick + " is now " + renamed + ".";
    for (const std::uint64_t id : conversationIds(conversations)) {
        Tpickeritem* record = conversations.findbypanel(id);
        if (record == nullptr) continue;
        if (record->classCode == ConversationClass::Channel) {
            if (!record->nicklist || !record->nicklist->rename(line.nick, renamed)) continue;
            conversations.addline(*record, notice, TextStyle::Server);
        } else if (isChat(*record) && m_context.same(record->nick, line.nick)) {
            conversations.addline(*record, notice, TextStyle::Server);
            record->nick = renamed;
            record->name = renamed;
            record->key = renamed;
            const bool dcc = record->classCode == ConversationClass::Dcc;
            conversations.setTitle(*record,
                                   (dcc ? "DCC Chat with " : "Private Chat with ") + renamed);
        } else if (isChat(*record) && me) {
            conversations.addline(*record, notice, TextStyle::Server);
        }
    }

    if (!me) return;
    m_context.session().setCurrentNickname(renamed);
    if (!isPlainNick(renamed)) return;  // followed, but never offered again
    std::vector<std::string>& nicks = m_context.settings().user.nicks;
    bool known = false;
    for (const std::string& knownNick : nicks)
        known = known || m_context.same(knownNick, renamed);
    if (!known) nicks.push_back(renamed);
}

void MessageHandler::topic(const IrcMessage& line) {
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = conversations.findchannel(line.target());
    if (record == nullptr) return;
    const std::string topic(line.text());
    record->topic = topic;
    conversations.setTitle(*record, record->channel + ": " + stripCodes(topic));
    conversations.addline(*record, "TOPIC by " + line.nick + ": " + topic, TextStyle::Server);
    m_context.raise(record, "Channel Topic has Changed", {record->channel, topic});
}

void MessageHandler::invite(const IrcMessage& line) {
    if (!m_context.isMe(line.target())) {
        inviteOfOther(line);
        return;
    }
    // One channel name: anything after it must not ride along into a JOIN.
    const std::string_view text = trimBlanks(line.text());
    const std::string channel(text.substr(0, text.find(' ')));
    if (channel.empty()) return;
    m_context.raise(nullptr, "you receiving invitation to join a channel", {channel, line.nick});
    const NetworkConversations& conversations = m_context.conversations();
    conversations.statusline(line.nick + " has Invited you to " + channel + ".");
    if (!m_context.settings().messages.joinOnInvite) return;
    m_context.send("JOIN", {channel});
    conversations.statusline("Trying to Join " + channel + ".");
}

void MessageHandler::kick(const IrcMessage& line) {
    const std::string& channel = line.target();
    const std::string_view text = line.text();
    // A KICK without a reason names the victim alone.
    const std::size_t blank = text.find(' ');
    const std::string victim(text.substr(0, blank));
    if (victim.empty()) return;
    std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
    const std::string reason = trimmed(rest);
    const bool withReason = !reason.empty() && !equalsNoCase(reason, line.nick);
    const NetworkConversations& conversations = m_context.conversations();

    if (m_context.isMe(victim)) {
        m_context.raise(nullptr, "you being kicked from channel", {line.nick, channel, reason});
        conversations.statusline("You were Kicked from " + channel + " by " + line.nick +
                                 (withReason ? " (" + stripCodes(reason) + ")." : "."));
        conversations.closechannel(channel);
        return;
    }
    Tpickeritem* record = conversations.findchannel(channel);
    if (record == nullptr) return;
    if (record->nicklist) record->nicklist->remove(victim);
    conversations.addline(*record,
                          "*** " + victim + " has been Kicked by " + line.nick +
                              (withReason ? " (" + reason + mirc::kPlain + ")" : "."),
                          TextStyle::Server);
    m_context.raise(record, "a user is kicked from channel", {line.nick, record->channel, victim});
}

void MessageHandler::privmsg(const IrcMessage& line) {
    // The server's copy of what the user sent, from here or (through a bouncer) another
    // device; a line to the user's own nick is also one received.
    const bool echoes = m_context.session().echoesMessages();
    if (m_context.isMe(line.nick) && (echoes || !m_context.isMe(line.target())) && ownEcho(line))
        return;
    if (filtered(line)) return;
    const bool replayed = m_context.conversations().lineReplayed();
    if (const std::optional<std::string_view> body = ctcpBody(line.text())) {
        // A replayed request was answered (or missed) long ago; a replayed action is shown.
        if (replayed && !startsWithNoCase(*body, "action")) return;
        m_ctcp.handleRequest(line, *body);
        return;
    }
    if (m_context.isChannel(line.target()))
        channelMessage(line);
    else
        privateMessage(line);
}

void MessageHandler::channelMessage(const IrcMessage& line) {
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = conversations.findchannel(line.target());
    if (record == nullptr) return;
    const std::uint64_t id = record->id();
    if (!conversations.lineReplayed()) fileServerTrigger(line);
    record = conversations.findbypanel(id);
    if (record == nullptr) return;
    const std::string text(line.text());
    conversations.addline(*record, "<" + line.nick + "> " + text, TextStyle::Other);
    m_context.raise(record, "Inbound Message", {line.nick, text, line.target()});
    if (line.text().starts_with('!') && !conversations.lineReplayed()) soundRequest(line);
}

void MessageHandler::privateMessage(const IrcMessage& line) {
    const bool replayed = m_context.conversations().lineReplayed();
    if (line.text().starts_with('!')) {
        if (!replayed) soundRequest(line);  // never shown, never the file server's trigger
        return;
    }
    const Settings::Messages& messages = m_context.settings().messages;
    // A NOTICE, which no client answers automatically, and once per nick per interval: two
    // away clients would otherwise answer each other's away texts without end. The message
    // itself is shown as always, so the user finds it on coming back.
    // Replayed lines were written to someone else's session: nobody waits for an answer.
    if (!replayed && messages.isAway && m_awayReplies.shouldAnswer(line.nickLower()))
        m_context.sendAnswer({line.nick, line.userHost()}, "NOTICE",
                             {line.nick, trimmed(messages.away)}, LastParam::Text);
    // Nobody is there to notice a visitor while away: the file server only answers in channels.
    if (!replayed && !messages.isAway) fileServerTrigger(line);
    m_context.peers().inboundprivate(line.nick, line.userHost(),
                                     "<" + line.nick + "> " + std::string(line.text()),
                                     TextStyle::Other);
}

void MessageHandler::fileServerTrigger(const IrcMessage& line) {
    MessagePeers& peers = m_context.peers();
    const std::string& trigger = m_context.settings().fileServer.trigger;
    if (peers.fileServerOn() && equalsNoCase(trimBlanks(line.text()), trimBlanks(trigger)))
        peers.startdccchat(line.nick, true);
}

void MessageHandler::soundRequest(const IrcMessage& line) {
    const std::string_view request = line.text().substr(1);
    const std::size_t blank = request.find(' ');
    if (blank == std::string_view::npos) return;
    const std::string_view wanted = request.substr(0, blank);
    const std::string_view file = trimBlanks(request.substr(blank + 1));
    if (!m_context.settings().sound.acceptRequests || !m_context.isMe(wanted)) return;
    const std::filesystem::path folder = m_context.soundFolder();
    const std::optional<std::string> real = findRequestedFile(folder, file);
    if (real) m_context.peers().sendfile(line.nick, *real, folder.string());
}

void MessageHandler::notice(const IrcMessage& line) {
    if (m_context.isMe(line.nick) && !m_context.isMe(line.target())) {
        // With echo-message this is the copy of a notice shown when sent; without, a bouncer
        // copies one the user sent from another device.
        if (!m_context.session().echoesMessages()) ownNotice(line);
        return;
    }
    if (m_context.session().echoesMessages() && m_context.isMe(line.nick)) return;
    if (filtered(line)) return;
    std::string text(line.text());
    if (const std::optional<std::string_view> body = ctcpBody(line.text())) {
        if (m_ctcp.handleReply(line, *body)) return;
        std::erase(text, kCtcp);
    }
    const NetworkConversations& conversations = m_context.conversations();
    // A notice reads as one ("-bob- text", in the notice style), never as a message.
    const std::string shown = "-" + line.nick + "- " + text;
    if (m_context.isChannel(line.target())) {
        Tpickeritem* record = conversations.findchannel(line.target());
        if (record == nullptr) return;
        conversations.addline(*record, shown, TextStyle::Notice);
        m_context.raise(record, "Channel Notice", {line.nick, text});
        return;
    }
    const std::string lead = toLowerAscii(std::string_view(text).substr(0, 8));
    if (lead == "dcc chat" || lead == "dcc send") return;  // the notes that go with DCC offers
    m_context.peers().inboundprivate(line.nick, line.userHost(), shown, TextStyle::Notice);
}

std::string MessageHandler::FormatDccChatLine(Tpickeritem& conversation, const std::string& line) {
    const std::string partner = conversation.nick;
    if (const std::optional<std::string_view> body = ctcpBody(line)) {
        const std::string_view firstWord = body->substr(0, body->find(' '));
        if (equalsNoCase(firstWord, "sound")) {
            const std::string text(after(*body, 6));
            m_context.peers().playRequestedSound(toLowerAscii(trimBlanks(text)));
            m_context.raise(nullptr, "Inbound SOUND", {partner, text});
            return "*" + partner + " Plays " + text;
        }
        if (startsWithNoCase(*body, "action"))
            return "*" + partner + " " + std::string(after(*body, 7));
    }
    return "<" + partner + "> " + line;
}

}  // namespace nalvo
