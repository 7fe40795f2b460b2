/*
 * Answers CTCP requests found in other users' messages and matches CTCP replies against the user's
 * own pending requests. handleRequest picks a handler from the body's leading word; the handlers
 * answer by NOTICE through the message context, show lines in the channel or private conversation,
 * and raise named events. handleReply reads VERSION, TIME and PING answers and passes them to
 * completeReply, which finishes the matching pending request in the peers. Every answer that
 * echoes a peer's text is wrapped by frame, which cleans the text with echoable.
 */
#include "core/net/ctcp_handler.h"

#include <charconv>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/calendar.h"
#include "core/common/text.h"
#include "core/net/message_context.h"
#include "core/net/message_peers.h"
#include "core/ports/clock.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// Text echoed inside a CTCP frame: a delimiter inside would end the frame early and let a peer
// smuggle a second request (an embedded DCC offer) into the answer, and a NUL or line break
// in it (a peer's line may carry one) would keep the answer from being sent: it becomes a blank.
std::string echoable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // CR, LF and NUL become blanks and delimiters are dropped, so "hi\nDCC" becomes "hi DCC".
        if (c == '\r' || c == '\n' || c == '\0')
            out += ' ';
        else if (c != kCtcp)
            out += c;
    }
    return out;
}

// The only place delimiters are added: one at each end of the cleaned body.
std::string frame(std::string_view body) {
    return std::string(1, kCtcp) + echoable(body) + kCtcp;
}

}  // namespace

std::optional<std::string_view> ctcpBody(std::string_view text) {
    // A lone delimiter (size 1) is refused, so size() - 2 never underflows; two delimiters give an
    // empty body.
    if (text.size() < 2 || text.front() != kCtcp || text.back() != kCtcp) return std::nullopt;
    return text.substr(1, text.size() - 2);
}

// Whole days since 1970 times 86400 plus the seconds of the day, e.g. the second day at 00:01:05
// gives 86400 + 65 = 86465.
std::int64_t pingStamp(const Clock& clock) {
    const LocalDateTime now = clock.localNow();
    return daysFromCivil(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 +
           now.second;
}

void CtcpHandler::handleRequest(const IrcMessage& line, std::string_view body) {
    // With no blank, find gives npos and firstWord is the whole body.
    const std::string_view firstWord = body.substr(0, body.find(' '));
    // SOUND must be the whole first word, VERSION and TIME the whole body, while PING and ACTION
    // only need to be a prefix; anything else, such as "VERSION x", goes to dcc.
    if (equalsNoCase(firstWord, "sound"))
        sound(line, body);
    else if (equalsNoCase(body, "version"))
        version(line);
    else if (equalsNoCase(body, "time"))
        time(line);
    else if (startsWithNoCase(body, "ping"))
        ping(line, body);
    else if (startsWithNoCase(body, "action"))
        action(line, body);
    else
        dcc(line, body);
}

void CtcpHandler::sound(const IrcMessage& line, std::string_view body) {
    const std::string shown(after(body, 6));
    const std::string display = "*" + line.nick + " Plays " + shown;
    // The sound plays even when no conversation is found below to show the line in.
    m_context.peers().playRequestedSound(toLowerAscii(trimBlanks(shown)));
    const NetworkConversations& conversations = m_context.conversations();
    Tpickeritem* record = m_context.isChannel(line.target())
                              ? conversations.findchannel(line.target())
                              : conversations.findprivate(line.nick);
    // No open channel or private conversation: nothing is shown and no event is raised.
    if (record == nullptr) return;
    conversations.addline(*record, display, TextStyle::Other);
    m_context.raise(nullptr, "Inbound SOUND", {line.nick, shown});
}

void CtcpHandler::version(const IrcMessage& line) {
    const Settings::Messages& messages = m_context.settings().messages;
    const std::string reply = trimmed(messages.version);
    // A switched-off answer or a blank version text sends nothing and raises no event.
    if (!messages.answerVersion || reply.empty()) return;
    m_context.sendAnswer({line.nick, line.userHost()}, "NOTICE",
                         {line.nickLower(), frame("VERSION " + expandCodeEscapes(reply))},
                         LastParam::Text);
    m_context.raise(nullptr, "Inbound VERSION", {line.nick, line.userHost()});
}

void CtcpHandler::time(const IrcMessage& line) {
    const Clock& clock = m_context.clock();
    const LocalDateTime now = clock.localNow();
    m_context.sendAnswer(
        {line.nick, line.userHost()}, "NOTICE",
        {line.nickLower(), frame("TIME " + clock.shortDate(now) + " " + clock.longTime(now))},
        LastParam::Text);
    // The follow-up texts go as NOTICE too: a PRIVMSG could be answered automatically by the
    // other side and start a loop of answers.
    const Settings::Messages& messages = m_context.settings().messages;
    if (messages.sendTime)
        m_context.sendAnswer({line.nick, line.userHost()}, "NOTICE",
                             {line.nickLower(), expandCodeEscapes(messages.time)}, LastParam::Text);
    m_context.raise(nullptr, "Inbound TIME", {line.nick, line.userHost()});
}

void CtcpHandler::ping(const IrcMessage& line, std::string_view body) {
    // The whole body, PING word and stamp included, is echoed so the asker can measure the round
    // trip.
    m_context.sendAnswer({line.nick, line.userHost()}, "NOTICE", {line.nickLower(), frame(body)},
                         LastParam::Text);
    const Settings::Messages& messages = m_context.settings().messages;
    if (messages.sendPing)
        m_context.sendAnswer({line.nick, line.userHost()}, "NOTICE",
                             {line.nickLower(), expandCodeEscapes(messages.ping)}, LastParam::Text);
    m_context.raise(nullptr, "Inbound PING", {line.nick, line.userHost()});
}

void CtcpHandler::action(const IrcMessage& line, std::string_view body) {
    const std::string text(after(body, 7));
    const std::string display = "*" + line.nick + " " + text;
    // Outside a channel the line goes to the private conversation and no event is raised here.
    if (!m_context.isChannel(line.target())) {
        m_context.peers().inboundprivate(line.nick, line.userHost(), display, TextStyle::Other);
        return;
    }
    Tpickeritem* channel = m_context.conversations().findchannel(line.target());
    if (channel == nullptr) return;
    m_context.conversations().addline(*channel, display, TextStyle::Other);
    m_context.raise(channel, "Inbound Action", {line.nick, text});
}

void CtcpHandler::dcc(const IrcMessage& line, std::string_view body) {
    // Matching uses a lowered copy; the peers get the original text with its case.
    const std::string lower = toLowerAscii(body);
    const std::string text(body);
    MessagePeers& peers = m_context.peers();
    if (lower.starts_with("dcc send "))
        peers.inboundDccSend(line.nick, line.userHost(), text, line.line);
    else if (lower.starts_with("dcc accept "))
        peers.inboundDccAccept(line.nick, text);
    else if (lower.starts_with("dcc chat chat"))
        peers.inboundDccChat(line.nick, line.userHost(), text, line.line);
    else if (lower.starts_with("dcc resume"))
        peers.inboundDccResume(line.nick, text);
    // Any other request is ignored.
}

bool CtcpHandler::handleReply(const IrcMessage& line, std::string_view body) {
    // Trimmed first, so the fixed lengths passed to after line up with "version ", "time " and
    // "ping ".
    body = trimBlanks(body);
    if (startsWithNoCase(body, "version")) {
        const std::string answer(after(body, 8));
        completeReply(line, "version", answer, "Response to my VERSION", answer);
        return true;
    }
    if (startsWithNoCase(body, "time")) {
        const std::string answer(after(body, 5));
        completeReply(line, "time", answer, "Response to my TIME", answer);
        return true;
    }
    if (!startsWithNoCase(body, "ping")) return false;
    const std::string value(after(body, 5));
    // Values starting with "-", and short ones starting with "2", are not stamps of ours.
    if (value.starts_with('-') || (value.size() <= 10 && value.starts_with('2'))) return true;
    std::int64_t sent = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), sent);
    // Empty, non-numeric or trailing text counts as handled but completes nothing.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return true;
    // For example, a stamp of 86400 answered when pingStamp is 86403 shows "3 secs.".
    const std::int64_t elapsed = pingStamp(m_context.clock()) - sent;
    completeReply(line, "ping", std::to_string(elapsed) + " secs.", "Response to my PING", value);
    return true;
}

void CtcpHandler::completeReply(const IrcMessage& line, const char* kind, const std::string& result,
                                const char* event, const std::string& value) {
    MessagePeers& peers = m_context.peers();
    const int index = peers.findrequest(kind, line.nickLower());
    // A reply nobody asked for, or one to a request already discarded, is dropped without an
    // event.
    if (index < 0) return;
    peers.completerequest(index, result);
    m_context.raise(nullptr, event, {line.nick, value, line.userHost()});
}

}  // namespace nalvo
