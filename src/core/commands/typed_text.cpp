#include "core/commands/typed_text.h"

#include <optional>
#include <string_view>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/common/text.h"
#include "core/events/event_engine.h"
#include "core/net/irc_session.h"
#include "core/net/outgoing_message.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

constexpr std::string_view kSendingEvent = "You Sending Message";
constexpr std::string_view kInboundEvent = "Inbound Message";
constexpr std::string_view kNotAChat =
    "- Not sent: Server Msgs. is not a chat. Open a channel or private chat to talk, or type a "
    "/command here.";

/// "!nick file": the nick asked, the file (trimmed) and the text after the nick as typed.
struct SoundRequest {
    std::string nick;
    std::string file;
    std::string rest;
};

std::optional<SoundRequest> soundRequest(const std::string& text) {
    if (!text.starts_with('!') || trimBlanks(text).find(' ') == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = std::string_view(text).substr(1);
    const std::size_t blank = body.find(' ');
    // "! file" names nobody: it is ordinary text, not a request to an empty nick.
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string rest(body.substr(blank + 1));
    return SoundRequest{std::string(body.substr(0, blank)), trimmed(rest), rest};
}

/// Pasted text on Linux breaks lines with LF alone; CR LF and a lone CR break them too.
struct LineBreak {
    std::size_t at;
    std::size_t length;
};

std::optional<LineBreak> findBreak(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return std::nullopt;
    const bool crlf = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
    return LineBreak{at, crlf ? 2u : 1u};
}

// The lines a paste would send: empty ones are skipped as sayLines skips them.
std::size_t pastedLineCount(std::string_view text) {
    std::size_t count = 0;
    while (const auto lineBreak = findBreak(text)) {
        if (lineBreak->at > 0) ++count;
        text.remove_prefix(lineBreak->at + lineBreak->length);
    }
    return count + (text.empty() ? 0 : 1);
}

bool isService(const std::string& nick) {
    const std::string lower = toLowerAscii(nick);
    return lower == "chanserv" || lower == "nickserv";
}

}  // namespace

void TypedText::sendtyped(Tpickeritem& record, ConversationClass classCode,
                          const std::string& text) {
    if (record.kind == PickerKind::ServerMessages) {
        typedInServerMessages(record, text);
        return;
    }
    const bool channel = classCode == ConversationClass::Channel;
    if (!channel && classCode != ConversationClass::Private && classCode != ConversationClass::Dcc)
        return;
    // Whatever its first character, a long paste is asked about: a first line that happens to
    // be a command must not carry the rest out unasked.
    const std::size_t lines = pastedLineCount(text);
    if (lines > kAskAbovePastedLines) {
        const std::uint64_t id = record.id();
        const std::string target = channel ? record.channel : record.nick;
        if (!m_parts.confirm("Send " + std::to_string(lines) + " lines to " + target + "?")) return;
        // The question let other work run: the conversation may have closed meanwhile.
        Tpickeritem* still = m_parts.conversations.findbypanel(id);
        if (!still) return;
        sendPasted(*still, classCode, text);
        return;
    }
    sendPasted(record, classCode, text);
}

// Pasted text goes out line by line: a line that starts with "/" runs as the command it is,
// and the lines between commands are said as one run of text would be.
void TypedText::sendPasted(Tpickeritem& record, ConversationClass classCode,
                           const std::string& text) {
    const std::uint64_t id = record.id();
    std::string_view rest = text;
    while (!rest.empty()) {
        // A command (or the text before the next one, its last line break included).
        std::size_t end = rest.size();
        if (rest.starts_with('/')) {
            if (const auto lineBreak = findBreak(rest)) end = lineBreak->at + lineBreak->length;
        } else {
            for (std::string_view scan = rest; const auto lineBreak = findBreak(scan);) {
                scan.remove_prefix(lineBreak->at + lineBreak->length);
                if (scan.starts_with('/')) {
                    end = rest.size() - scan.size();
                    break;
                }
            }
        }
        std::string piece(rest.substr(0, end));
        rest.remove_prefix(end);
        // A command may close the conversation ("/leave"): the rest goes nowhere then.
        Tpickeritem* current = m_parts.conversations.findbypanel(id);
        if (!current) return;
        if (piece.starts_with('/'))
            if (const auto lineBreak = findBreak(piece)) piece.resize(lineBreak->at);
        sendOne(*current, classCode, piece);
    }
}

void TypedText::sendOne(Tpickeritem& record, ConversationClass classCode, const std::string& text) {
    const bool channel = classCode == ConversationClass::Channel;
    if (text.starts_with('/')) {
        command(record, classCode, channel ? record.channel : record.nick, text);
    } else if (channel) {
        sendToChannel(record, text);
    } else if (classCode == ConversationClass::Private) {
        sendToPrivate(record, text);
    } else {
        sendToDcc(record, text);
    }
}

// Typed text must never vanish: a command runs as connect commands do, anything else is
// answered with a hint.
void TypedText::typedInServerMessages(Tpickeritem& record, const std::string& text) {
    if (!text.starts_with('/')) {
        m_parts.conversations.addline(record, kNotAChat, TextStyle::Server);
        return;
    }
    m_parts.runcommand(nullptr, ConversationClass::Channel, {}, text);
}

void TypedText::command(Tpickeritem& record, ConversationClass classCode, const std::string& target,
                        const std::string& text) {
    const std::uint64_t id = record.id();
    m_parts.runcommand(&record, classCode, target, text);
    // A command may close the conversation it was typed in ("/leave").
    m_parts.events.RaiseEvent(m_parts.conversations.findbypanel(id), kSendingEvent, {text});
}

// A DCC chat line ends in LF alone, as the peers' clients expect.
void TypedText::writeDccLine(Tpickeritem& record, const std::string& line) {
    m_parts.writedccchat(record, line + '\n');
}

void TypedText::echo(Tpickeritem& record, const std::string& text) {
    // What the server echoes is shown when its copy comes back.
    if (record.classCode != ConversationClass::Dcc && m_parts.session.echoesMessages()) return;
    m_parts.conversations.addline(record, "<" + m_parts.session.currentNickname() + "> " + text,
                                  TextStyle::You);
}

void TypedText::sent(Tpickeritem& record, const std::string& text) {
    m_parts.events.RaiseEvent(&record, kSendingEvent, {text});
}

void TypedText::sayLines(Tpickeritem& record, std::string text, const SayLine& say) {
    while (const auto lineBreak = findBreak(text)) {
        const std::string piece = text.substr(0, lineBreak->at);
        say(piece);
        echo(record, piece);
        text.erase(0, lineBreak->at + lineBreak->length);
    }
    // Pasted text that ends in a line break has nothing left: no empty line, no empty event.
    if (text.empty()) return;
    say(text);
    echo(record, text);
    sent(record, text);
}

void TypedText::requestSound(Tpickeritem& record, const std::string& target,
                             const std::string& nick, const std::string& file) {
    sendMessage(m_parts.session, "PRIVMSG", {target, "!" + nick + " " + file}, LastParam::Text);
    m_parts.conversations.addline(record, "- Requesting " + file + " from " + nick + ".",
                                  TextStyle::Server);
}

void TypedText::sendToChannel(Tpickeritem& record, std::string text) {
    const std::string channel = record.channel;
    if (const auto request = soundRequest(text);
        request && record.nicklist && record.nicklist->find(request->nick) >= 0) {
        requestSound(record, m_parts.settings.sound.privateRequests ? request->nick : channel,
                     request->nick, request->file);
        return;
    }
    sayLines(record, std::move(text), [&](const std::string& line) {
        sendMessage(m_parts.session, "PRIVMSG", {channel, line}, LastParam::Text);
    });
}

void TypedText::sendToPrivate(Tpickeritem& record, std::string text) {
    if (const auto request = soundRequest(text)) {
        requestSound(record, request->nick, request->nick, request->file);
        return;
    }
    const std::string nick = record.nick;
    sayLines(record, std::move(text), [&](const std::string& line) {
        sendMessage(m_parts.session, "PRIVMSG", {nick, line}, LastParam::Text);
    });
}

void TypedText::sendToDcc(Tpickeritem& record, std::string text) {
    if (const auto request = soundRequest(text)) {
        writeDccLine(record, request->rest);
        requestSound(record, request->nick, request->nick, request->file);
        sent(record, request->rest);
        return;
    }
    sayLines(record, std::move(text), [&](const std::string& line) { writeDccLine(record, line); });
}

void TypedText::joinchannel(const std::string& channel) {
    // Blanks around the name would make a malformed JOIN.
    const std::string name = trimmed(channel);
    if (name.empty()) return;
    if (m_parts.conversations.findchannel(name)) {
        m_parts.conversations.statusline("You are already on " + name + ".");
        return;
    }
    // The first name of the argument ("#a,#b key") is the one checked, like the
    // conversation's: a cut name would be another channel.
    const std::size_t most = m_parts.session.features().channelLength();
    const std::string first = name.substr(0, name.find_first_of(", "));
    if (most > 0 && first.size() > most) {
        m_parts.conversations.statusline(first +
                                         " is too long: this server takes Channel names of up to " +
                                         std::to_string(most) + " characters.");
        return;
    }
    m_parts.conversations.expectJoin(name);
    m_parts.session.SendLine("JOIN " + name);
    m_parts.conversations.statusline("Trying to Join " + name + ".");
}

void TypedText::startprivatechat(const std::string& nick) {
    const std::string name = trimmed(nick);
    if (name.empty() || m_parts.session.features().same(name, m_parts.session.currentNickname()))
        return;
    if (const Tpickeritem* existing = m_parts.conversations.findprivate(name)) {
        m_parts.conversations.statusline("Already in a Private Chat with " + existing->nick);
        return;
    }
    m_parts.conversations.show(m_parts.conversations.openprivate(name, ""));
}

void TypedText::inboundprivate(const std::string& nick, const std::string& address,
                               const std::string& text, TextStyle style) {
    const NetworkConversations& conversations = m_parts.conversations;
    // Replayed history happened before: scripts and sounds answer only to what happens now.
    const bool live = !conversations.lineReplayed();
    for (Tpickeritem* chat : conversations.records()) {
        Tpickeritem& record = *chat;
        if (record.classCode != ConversationClass::Private) continue;
        if (m_parts.session.features().same(record.nick, nick)) {
            record.address = address;
            conversations.addline(record, text, style);
            if (live) m_parts.events.RaiseEvent(&record, kInboundEvent, {nick, address});
            return;
        }
        // A chat opened by the user has no address yet: it is nobody's to rename.
        if (!address.empty() && equalsNoCase(record.address, address) && !isService(nick)) {
            conversations.addline(record, record.nick + " is now " + nick + ".", TextStyle::Server);
            record.nick = nick;
            record.key = nick;
            record.name = nick;
            conversations.addline(record, text, style);
            conversations.registry().rowChanged(record.id());
            if (live) m_parts.events.RaiseEvent(&record, kInboundEvent, {nick, address});
            return;
        }
    }
    if (m_parts.settings.privateChat.ignoreAll && !isService(nick)) return;
    Tpickeritem& record = conversations.openprivate(nick, address);
    conversations.addline(record, text, style);
    if (live)
        m_parts.events.RaiseEvent(nullptr, "A User is Requesting a Private Chat", {nick, address});
}

void TypedText::setAway(bool away) {
    Settings::Messages& messages = m_parts.settings.messages;
    messages.isAway = away;
    // Not connected: the login sends the matching AWAY.
    if (m_parts.session.isConnected()) {
        if (away) {
            sendMessage(m_parts.session, "AWAY", {expandCodeEscapes(messages.away)},
                        LastParam::Text);
            m_parts.conversations.statusline("You are now AWAY");
        } else {
            m_parts.session.SendLine("AWAY");
            m_parts.conversations.statusline("You are no longer AWAY");
        }
    }
    awayChanged();
}

}  // namespace nalvo
