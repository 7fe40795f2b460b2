// The message handler's share of the capabilities a server may enable: the server's (or a
// bouncer's) copy of the user's own messages, invitations of others, netsplit and netjoin
// batches, and what the nick lists keep of users (away, account, address, real name, bot).
#include <algorithm>
#include <map>

#include "core/chat/conversation_registry.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/message_handler.h"

namespace nalvo {

namespace {

// Separates nicks with ", ": {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& nicks) {
    std::string text;
    for (const std::string& nick : nicks)
        text += (text.empty() ? "" : ", ") + nick;
    return text;
}

// Applies a change to every channel's nick list; it closes no conversation.
template <typename Change>
void eachNickList(const NetworkConversations& conversations, const Change& change) {
    // Only channel conversations that have a nick list are touched; private chats and other kinds
    // are passed over.
    for (Tpickeritem* record : conversations.records())
        if (record->classCode == ConversationClass::Channel && record->nicklist)
            change(*record->nicklist);
}

}  // namespace

// setAway is called on every channel's list, whether or not that list holds the nick.
void MessageHandler::awayChange(const IrcMessage& line) {
    // "AWAY :gone fishing" says away, "AWAY" alone says back.
    const bool away = !line.target().empty();
    eachNickList(m_context.conversations(), [&](NickList& list) { list.setAway(line.nick, away); });
}

void MessageHandler::accountChange(const IrcMessage& line) {
    // Without a parameter the stored account is left as it is.
    if (line.target().empty()) return;
    // "*" names no account: the user logged out.
    const std::string account = line.target() == "*" ? std::string() : line.target();
    eachNickList(m_context.conversations(),
                 [&](NickList& list) { list.setAccount(line.nick, account); });
}

void MessageHandler::hostChange(const IrcMessage& line) {
    const std::string user = line.target();
    const std::string host(trimBlanks(line.text()));
    if (user.empty() || host.empty() || host.find(' ') != std::string::npos) return;
    const std::string address = toLowerAscii(user + "@" + host);
    eachNickList(m_context.conversations(),
                 [&](NickList& list) { list.setAddress(line.nick, address); });
}

// The name is stored as given, even when empty; only the user's own change is announced, in the
// server messages.
void MessageHandler::realNameChange(const IrcMessage& line) {
    const std::string& realName = line.target();
    eachNickList(m_context.conversations(),
                 [&](NickList& list) { list.setRealName(line.nick, realName); });
    if (m_context.isMe(line.nick))
        m_context.conversations().servermessage("*** Your real name is now: " + realName);
}

// Marks the sender as a bot in every channel list, but only for lines from users that carry a bot
// tag while message-tags is enabled.
void MessageHandler::botTag(const IrcMessage& line) {
    if (!line.fromUser() || line.tag("bot") == nullptr ||
        !m_context.session().capabilityEnabled("message-tags"))
        return;
    // A renamed user is listed under the new nick by now.
    const std::string& nick = line.command == "NICK" ? line.target() : line.nick;
    eachNickList(m_context.conversations(), [&](NickList& list) { list.setBot(nick, true); });
}

// The address is always kept. The account and real name are kept only when present: an empty or
// "*" account, or a line of two parameters or fewer, leaves them as they were.
void MessageHandler::keepJoinDetails(NickList& list, const IrcMessage& line) {
    list.setAddress(line.nick, line.userHost());
    // extended-join: "JOIN #c account :Real Name", "*" for no account.
    const std::string_view text = trimBlanks(line.text());
    const std::string_view account = text.substr(0, text.find(' '));
    if (!account.empty() && account != "*") list.setAccount(line.nick, std::string(account));
    if (line.params.size() > 2) list.setRealName(line.nick, line.param(2));
}

// Returns true on every path, so privmsg stops after it. A CTCP request of the user's is dropped,
// an action is shown as "* nick text", and anything else as "<nick> text".
bool MessageHandler::ownEcho(const IrcMessage& line) {
    std::string shown;
    if (const std::optional<std::string_view> body = ctcpBody(line.text())) {
        if (!startsWithNoCase(*body, "action")) return true;  // a CTCP request of the user's
        // after(body, 7) skips "ACTION" and the blank after it; a bare "ACTION" gives empty text.
        shown = "* " + line.nick + " " + std::string(after(*body, 7));
    } else {
        shown = "<" + line.nick + "> " + std::string(line.text());
    }
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = nullptr;
    // A channel copy goes only to an open channel conversation; a private copy opens one when
    // needed, and an empty target shows nothing.
    if (m_context.isChannel(line.target())) {
        record = conversations.findchannel(line.target());
    } else if (!line.target().empty()) {
        // Written from another device to someone the user has no chat with here yet.
        record = conversations.findprivate(line.target());
        if (record == nullptr) record = &conversations.openprivate(line.target(), "");
    }
    if (record != nullptr) conversations.addline(*record, shown, TextStyle::You);
    return true;
}

void MessageHandler::ownNotice(const IrcMessage& line) {
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = m_context.isChannel(line.target())
                              ? conversations.findchannel(line.target())
                              : conversations.findprivate(line.target());
    // With no conversation for the target the notice goes to the server messages, and with none of
    // those it is dropped.
    if (record == nullptr) record = conversations.serverMessages();
    if (record == nullptr) return;
    std::string text(line.text());
    // Every CTCP delimiter byte is removed, not only the outer ones.
    std::erase(text, kCtcp);
    conversations.addline(*record, "-- Notice to " + line.target() + ": " + text,
                          TextStyle::Server);
}

// The first word of the text is the channel; the line is shown only when that channel is open
// here.
void MessageHandler::inviteOfOther(const IrcMessage& line) {
    const std::string_view text = trimBlanks(line.text());
    const std::string channel(text.substr(0, text.find(' ')));
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = conversations.findchannel(channel);
    if (record == nullptr) return;
    conversations.addline(*record,
                          "*** " + line.nick + " has Invited " + line.target() + " to the Channel.",
                          TextStyle::Server);
}

// Treats a netsplit batch as QUITs and a netjoin batch as JOINs, gathering the nicks per channel
// so that each channel gets one summary line instead of one line per user. Lines from servers,
// lines without parameters, lines of the other command and the user's own joins are set aside and
// handled afterwards as ordinary lines.
void MessageHandler::HandleNetBatch(const NetBatch& batch) {
    const bool split = batch.type == "netsplit";
    const std::string command = split ? "QUIT" : "JOIN";
    const NetworkConversations& conversations = m_context.conversations();
    // Channel conversations by id, with the nicks that left or came, in the batch's order.
    std::map<std::uint64_t, std::vector<std::string>> changed;
    std::map<std::string, std::string> addresses;  // of the nicks that joined
    std::vector<IrcMessage> others;
    for (const IrcMessage& line : batch.lines) {
        if (!line.fromUser() || line.params.empty() || line.command != command ||
            (!split && m_context.isMe(line.nick))) {
            others.push_back(line);
            continue;
        }
        // The quit reason names both servers, separated by a blank, e.g. "hub.example
        // leaf.example".
        const std::string reason = batch.serverA + " " + batch.serverB;
        addresses[line.nick] = line.userHost();
        for (Tpickeritem* member : conversations.records()) {
            Tpickeritem& record = *member;
            if (record.classCode == ConversationClass::Channel && record.nicklist) {
                // On a split the nick leaves every channel that lists it, and the quit event is
                // raised once for each channel it left, not once per nick.
                if (split && record.nicklist->remove(line.nick)) {
                    changed[record.id()].push_back(line.nick);
                    m_context.raise(nullptr, "a user is quitting irc", {line.nick, reason});
                } else if (!split && equalsNoCase(record.channel, line.target()) &&
                           record.nicklist->find(line.nick) < 0) {
                    // On a join only the channel the line names gains the nick, and a nick already
                    // listed is not added twice.
                    record.nicklist->add(m_context.features().noRank(), line.nick);
                    keepJoinDetails(*record.nicklist, line);
                    changed[record.id()].push_back(line.nick);
                }
            } else if (split && record.classCode != ConversationClass::Channel &&
                       record.classCode != ConversationClass::Fixed &&
                       equalsNoCase(record.nick, line.nick)) {
                // Chats with the quitting nick get their line at once, outside the per-channel
                // summary; fixed conversations get none.
                conversations.addline(record, "*** " + line.nick + " has Quit IRC (" + reason + ")",
                                      TextStyle::Server);
            }
        }
    }
    const std::string servers = " (" + batch.serverA + " <-> " + batch.serverB + "): ";
    for (const auto& [id, nicks] : changed) {
        // Looked up again by id, since a script run by an earlier event may have closed it.
        Tpickeritem* record = conversations.findbypanel(id);
        if (record == nullptr) continue;
        // Two nicks give "*** Netsplit (a <-> b): x, y have Quit IRC"; a single nick takes "has".
        if (split && !record->hidequits)
            conversations.addline(*record,
                                  "*** Netsplit" + servers + joined(nicks) +
                                      (nicks.size() == 1 ? " has" : " have") + " Quit IRC",
                                  TextStyle::Server);
        if (!split && !record->hidejoins)
            conversations.addline(*record,
                                  "*** Netjoin" + servers + joined(nicks) +
                                      (nicks.size() == 1 ? " has" : " have") +
                                      " Joined the Channel.",
                                  TextStyle::Server);
        if (split) continue;
        // Copied, because the record may be gone after the first event is raised.
        const std::string channel = record->channel;
        for (const std::string& nick : nicks) {
            // A script run by the event may close the conversation.
            Tpickeritem* joinedTo = conversations.findbypanel(id);
            if (joinedTo == nullptr) break;
            // Every nick here had its address stored above, so the lookup finds it.
            m_context.raise(joinedTo, "a user is joining channel",
                            {nick, addresses[nick], channel});
        }
    }
    // Mode changes that restore ranks after a netjoin, and anything else the batch held.
    for (const IrcMessage& line : others)
        HandleUserLine(line);
}

}  // namespace nalvo
