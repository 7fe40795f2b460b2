#include "core/net/numeric_replies.h"

#include <algorithm>
#include <charconv>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/chat/nick_counts.h"
#include "core/common/calendar.h"
#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/join_who.h"
#include "core/net/reply_text.h"
#include "core/settings/channel_listing.h"

namespace nalvo {

namespace {

// Every colon goes; of two adjacent colons only the first.
std::string withoutColons(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ':') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == ':') {
            out += ':';
            ++i;
        }
    }
    return out;
}

std::string firstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

// The text after the first word and its blank, empty when there is no blank.
std::string_view afterFirstWord(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

template <typename Number>
bool readNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void NumericReplies::statusline(const std::string& text) {
    m_parts.conversations.statusline(text);
}

// Up to five "nick[*]=[+|-]user@host" replies separated by blanks. The "*" marks an IRC
// operator and "+" or "-" tells whether the user is away; neither is part of the nick.
void NumericReplies::userhostReplies(std::string_view text) {
    while (!(text = trimBlanks(text)).empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view reply = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        const std::size_t equals = reply.find('=');
        const std::size_t at = reply.find('@');
        if (equals == std::string_view::npos || at == std::string_view::npos) continue;
        std::string_view nick = reply.substr(0, equals);
        if (nick.ends_with('*')) nick.remove_suffix(1);
        m_parts.peers.userhostReply(std::string(nick), std::string(reply.substr(at + 1)));
    }
}

void NumericReplies::handle(int numeric, const IrcMessage& reply) {
    if (numeric >= 401 && numeric <= 482) {
        errorReply(numeric, reply);
        return;
    }
    const NetworkConversations& conversations = m_parts.conversations;
    switch (numeric) {
        case 251:
            m_users251 = withoutColons(reply.text());
            conversations.servermessage(m_users251);
            break;
        case 252: {
            const std::string text = withoutColons(reply.text());
            statusline(m_users251 + ", " + text);
            conversations.servermessage(text);
            break;
        }
        case 254: {
            const std::string text = withoutColons(reply.text());
            int count = 0;
            if (text.find(' ') == std::string::npos)
                m_parts.channelList.setServerChannelCount(60000);
            else if (readNumber(firstWord(text), count))
                m_parts.channelList.setServerChannelCount(count);
            statusline(text);
            conversations.servermessage(text);
            break;
        }
        case 301: {
            const std::string nick = firstWord(reply.text());
            std::string_view message = afterFirstWord(reply.text());
            if (!message.empty() && message.front() == ':') message.remove_prefix(1);
            statusline(nick + " is AWAY (" + std::string(message) + ")");
            break;
        }
        case 302:
            userhostReplies(reply.text());
            break;
        case 303:
            m_parts.peers.isonReply(std::string(reply.text()));
            break;
        case 730:
        case 731:
            m_parts.peers.monitorReply(numeric, std::string(reply.text()));
            break;
        case 732:  // the list the client keeps itself, never asked for
        case 733:
            break;
        case 734:  // "limit targets :text"
            m_parts.peers.monitorReply(numeric, reply.param(2));
            break;
        case 311:
        case 312:
        case 313:
        case 317:
        case 318:
        case 319:
        case 330:
        case 335:
            m_parts.peers.whoisReply(numeric, reply);
            break;
        case 315:
            if (!takeJoinWhoEnd(reply, conversations)) showUnknown(reply);
            break;
        case 354:
            if (!takeJoinWhoReply(reply, conversations, m_parts.session.features()))
                showUnknown(reply);
            break;
        case 321:
            m_parts.channelList.begin();
            statusline("Receiving Channel List...");
            break;
        case 322:
            channelListEntry(reply);
            break;
        case 323:
            channelListEnd();
            break;
        case 324:
            m_parts.peers.channelModes(std::string(reply.text()));
            break;
        case 332:
            topicAtJoin(reply);
            break;
        case 333:
            topicSetterAtJoin(reply);
            break;
        case 334:
            m_parts.peers.setChannelListEnabled(true);
            statusline("Unable to get Channel List.  Enable 'Special Processing' then try again.");
            break;
        case 353:
            names(reply);
            break;
        case 366:
            namesEnd(reply);
            break;
        case 367:
        case 368:
            banListLine(numeric, reply);
            break;
        default:
            showUnknown(reply);
            break;
    }
}

// A number the client does not use: what it says to people is shown.
void NumericReplies::showUnknown(const IrcMessage& reply) {
    if (const auto text = unknownReplyText(reply.rest()))
        m_parts.conversations.servermessage(*text);
}

bool NumericReplies::errorReply(int numeric, const IrcMessage& reply) {
    if (reply.rest().find(' ') == std::string::npos) return false;
    const std::string x = firstWord(reply.rest());
    std::string text;
    switch (numeric) {
        case 401:
        case 406:
            text = "ERROR: " + x + " doesn't exist on this IRC Network.";
            break;
        case 402:
            text = "ERROR: " + x + " is not a server on this IRC Network.";
            break;
        case 403:
            text = "ERROR: " + x + " does not exist on this IRC Network.";
            break;
        case 404:
            text = "ERROR:  Cannot send to " + x + ".";
            break;
        case 405:
            text = "ERROR:  The IRC Server won't allow you to join any more channels.";
            break;
        case 407:
            text = "ERROR: Duplicate recipients. No message send to " + x + ".";
            break;
        case 411:
            text = "ERROR: No recipient given for this command: " + x;
            break;
        case 412:
            text = "ERROR: No text to send";
            break;
        case 421:
            text = "ERROR: Unknown command: " + x;
            break;
        case 422:
            text = "ERROR: Server has no MOTD.";
            break;
        case 442:
            text = "ERROR: You're not on " + x;
            break;
        case 443:
        case 467:
        case 482:
            text = "ERROR: " + std::string(reply.rest());
            break;
        case 471:
            text = "ERROR: Can't Join " + x + " because it is full.";
            break;
        case 473:
            text = "ERROR: " + x + " is Invite-Only.  You can't Join it.";
            break;
        case 474:
            text = "ERROR: Can't Join " + x + ".  You're Banned from this Channel.";
            break;
        case 475:
            text = "ERROR: Wrong Channel Password.";
            break;
        default:  // another refusal ("You need a registered nick"): what it says is shown
            showUnknown(reply);
            return true;
    }
    statusline(text);
    return true;
}

void NumericReplies::channelListEntry(const IrcMessage& reply) {
    ChannelListing& list = m_parts.channelList;
    list.countReceived();
    const ChannelListing::Filter& filter = list.filter();
    if (filter.keywordOn) {
        const std::string keyword = toLowerAscii(trimmed(filter.keyword));
        if (toLowerAscii(reply.text()).find(keyword) == std::string::npos) return;
    }
    const std::string_view text = reply.text();
    const std::string channel = trimmed(firstWord(text));
    if (channel.size() < 2) return;
    const std::string_view rest = afterFirstWord(text);
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return;
    const std::string users = trimmed(rest.substr(0, colon));
    const std::string topic = stripCodes(rest.substr(colon + 1));
    int count = 0;
    if (!readNumber(users, count)) count = 0;
    list.add(ChannelListing::formatEntry(channel, users, topic), count);
}

void NumericReplies::channelListEnd() {
    ChannelListing& list = m_parts.channelList;
    m_parts.peers.setChannelListEnabled(true);
    const Result archived = list.finish(m_parts.programFolder, m_parts.session.serverHost());
    if (!archived.ok())
        statusline("Can't write the Channel List Archive (" + archived.message() + ").");
    else
        statusline("Channel List Archived as " + list.currentArchive());
    statusline("Channel List Ready (" + std::to_string(list.shown().size()) + " of " +
               std::to_string(list.receivedCount()) + " Channels shown).");
}

void NumericReplies::topicAtJoin(const IrcMessage& reply) {
    const std::string channel = trimmed(firstWord(reply.text()));
    std::string_view topic = afterFirstWord(reply.text());
    if (!topic.empty()) topic.remove_prefix(1);  // the colon
    Tpickeritem* conversation = m_parts.conversations.findchannel(channel);
    if (!conversation) return;
    conversation->topic = std::string(topic);
    m_parts.conversations.setTitle(*conversation, channel + ": " + stripCodes(topic));
    m_parts.peers.raiseEvent(nullptr, "Initial TOPIC", {channel, std::string(topic)});
}

void NumericReplies::topicSetterAtJoin(const IrcMessage& reply) {
    // "<me> <channel> <nick or nick!user@host> <seconds since 1970>"
    const std::string& setter = reply.param(2);
    Tpickeritem* conversation = m_parts.conversations.findchannel(reply.param(1));
    if (!conversation || setter.empty()) return;
    conversation->topicSetBy = setter.substr(0, setter.find('!'));
    std::int64_t seconds = 0;
    conversation->topicSetAt = readNumber(reply.param(3), seconds) ? seconds : 0;
}

void NumericReplies::joinSummary(Tpickeritem& conversation) {
    const NetworkConversations& conversations = m_parts.conversations;
    const std::uint64_t id = conversation.id();
    std::vector<std::string> lines;
    lines.push_back(conversation.topic.empty() ? "*** No topic is set."
                                               : "*** Topic: " + conversation.topic);
    if (!conversation.topicSetBy.empty()) {
        std::string set = "*** Topic set by " + conversation.topicSetBy;
        if (m_parts.clock && conversation.topicSetAt > 0) {
            const LocalDateTime when = localTimeOf(*m_parts.clock, conversation.topicSetAt);
            set += " on " + m_parts.clock->shortDate(when) + " at " + m_parts.clock->longTime(when);
        }
        lines.push_back(set);
    }
    if (conversation.nicklist)
        lines.push_back("*** " + nickCountsText(countNicks(*conversation.nicklist)));
    for (const std::string& line : lines) {
        // Whatever a line sets off may close the conversation.
        Tpickeritem* record = conversations.findbypanel(id);
        if (!record) return;
        conversations.addline(*record, line, TextStyle::Server);
    }
}

void NumericReplies::names(const IrcMessage& reply) {
    const ServerFeatures& features = m_parts.session.features();
    std::string text = trimmed(reply.text());
    const std::size_t hash = text.find_first_of(features.channelTypes());
    if (hash == std::string::npos) return;
    text.erase(0, hash);
    const std::size_t split = text.find(" :");
    if (split == std::string::npos) return;
    const std::string channel = trimmed(text.substr(0, split));
    const std::string names = text.substr(split + 2);

    Tpickeritem* conversation = m_parts.conversations.findchannel(channel);
    if (!conversation || !conversation->nicklist) {
        m_parts.peers.namesReply(channel, names);
        return;
    }
    const std::string me = m_parts.session.currentNickname();
    std::vector<NickList::Entry> entries;
    std::size_t start = 0;
    while (start < names.size()) {
        std::size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        std::string_view name(names.data() + start, end - start);
        start = end + 1;
        // A name may carry several prefixes (multi-prefix): the member holds each rank, and
        // the highest (the lowest letter) decides; none stays in the nick.
        char rank = features.noRank();
        NickList::RankBits ranks = 0;
        while (!name.empty() && features.rankOfSymbol(name.front())) {
            const char held = features.rankOfSymbol(name.front());
            rank = std::min(rank, held);
            ranks |= NickList::bitOf(held);
            name.remove_prefix(1);
        }
        name = name.substr(0, name.find('!'));  // "nick!user@host" with userhost-in-names
        if (name.empty()) continue;
        entries.push_back({rank, std::string(name), ranks});
        if (features.same(name, me))
            conversation->mystatus = myStatusOfRank(features.groupOfRank(rank));
    }
    conversation->nicklist->addMany(entries);
}

void NumericReplies::namesEnd(const IrcMessage& reply) {
    const std::string_view text = reply.text();
    const std::size_t split = text.find(" :");
    const std::string& types = m_parts.session.features().channelTypes();
    if (text.find_first_of(types) == std::string::npos || split == std::string::npos) return;
    const std::string channel = trimmed(text.substr(0, split));
    // After the user's own join, once: a NAMES asked for later tells nothing more here.
    Tpickeritem* conversation = m_parts.conversations.findchannel(channel);
    if (conversation && conversation->joinSummaryDue) {
        conversation->joinSummaryDue = false;
        joinSummary(*conversation);
    }
    m_parts.peers.namesEnd(channel);
}

void NumericReplies::banListLine(int numeric, const IrcMessage& reply) {
    const std::string_view text = reply.text();
    const std::string channel = trimmed(firstWord(text));
    if (numeric == 368) {
        m_parts.peers.banListEnd(channel);
        return;
    }
    const std::string_view rest = afterFirstWord(text);
    const std::size_t blank = rest.find(' ');
    if (rest.empty() || blank == std::string_view::npos) return;
    m_parts.peers.banReply(channel, trimmed(rest.substr(0, blank)));
}

}  // namespace nalvo
