// The everyday commands users of other clients type: appended after the program's own,
// matched on their whole word.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/commands/command_interpreter.h"
#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/outgoing_message.h"

namespace nalvo {

namespace {

// Whether a word names a channel is left to the session's server features, so the prefixes that
// count follow what the server announced.
bool isChannelName(const IrcSession& session, std::string_view word) {
    return session.features().isChannel(word);
}

// Splits on blanks without making empty words. For "  a  b " the first pass takes "a" and keeps "
// b". That is trimmed to "b", which has no blank and ends the loop. An empty or all-blank text
// gives no words.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    while (!(text = trimBlanks(text)).empty()) {
        const std::size_t blank = text.find(' ');
        out.emplace_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank);
    }
    return out;
}

// The first word and the text after it and its blank.
std::pair<std::string, std::string> firstAndRest(std::string_view text) {
    // "#chan  bye now" gives {"#chan", "bye now"}; a single word gives an empty rest; an empty
    // text gives two empty strings.
    text = trimBlanks(text);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {std::string(text), {}};
    return {std::string(text.substr(0, blank)), std::string(trimBlanks(text.substr(blank + 1)))};
}

// A ban mask from what the user typed: a nick alone bans that nick from every address.
std::string banMask(const std::string& word) {
    // A word holding '!' or '@' is taken as a mask already: "bob" becomes "bob!*@*", while
    // "*@host" goes as typed.
    if (word.find_first_of("!@") != std::string::npos) return word;
    return word + "!*@*";
}

}  // namespace

// Runs after the program's own commands. The word is everything up to the first blank, compared
// without case, so "/PART" matches and "/partall" reaches alias(). A channel-only command needs a
// channel call whose conversation is still open, since conversation(call) finds it by id and a
// queued command may have closed it. Refusing returns Continue, so the rest of the queue still
// runs.
CommandInterpreter::Flow CommandInterpreter::everyday(Call& call, const std::string& current) {
    using Handler = Flow (CommandInterpreter::*)(Call&, const std::string&);
    struct Everyday {
        std::string_view word;
        bool channelOnly;
        Handler handler;
    };
    static constexpr std::array<Everyday, 17> kEveryday = {{
        {"/quit", false, &CommandInterpreter::quit},
        {"/part", false, &CommandInterpreter::part},
        {"/query", false, &CommandInterpreter::query},
        {"/away", false, &CommandInterpreter::away},
        {"/back", false, &CommandInterpreter::back},
        {"/setname", false, &CommandInterpreter::setname},
        {"/op", true, &CommandInterpreter::op},
        {"/deop", true, &CommandInterpreter::deop},
        {"/voice", true, &CommandInterpreter::voice},
        {"/devoice", true, &CommandInterpreter::devoice},
        {"/ban", true, &CommandInterpreter::ban},
        {"/unban", true, &CommandInterpreter::unban},
        {"/quote", false, &CommandInterpreter::raw},
        {"/cycle", false, &CommandInterpreter::cycle},
        {"/ignore", false, &CommandInterpreter::ignore},
        {"/unignore", false, &CommandInterpreter::unignore},
        {"/list", false, &CommandInterpreter::list},
    }};
    // Without a blank, end is npos and the whole line is the word.
    const std::size_t end = current.find(' ');
    const std::string_view word = std::string_view(current).substr(0, end);
    for (const Everyday& command : kEveryday) {
        if (!equalsNoCase(word, command.word)) continue;
        if (command.channelOnly &&
            (call.classCode != ConversationClass::Channel || conversation(call) == nullptr)) {
            notice(call, "-- " + std::string(command.word) + " works in a channel.");
            return Flow::Continue;
        }
        // The argument is what follows the first blank, trimmed; a bare word gets an empty
        // argument.
        const std::string argument =
            end == std::string::npos ? std::string() : trimmed(current.substr(end + 1));
        return (this->*command.handler)(call, argument);
    }
    return alias(call, current);
}

// Returns End even when not connected, which drops every command still queued in this call.
CommandInterpreter::Flow CommandInterpreter::quit(Call&, const std::string& argument) {
    if (m_parts.session.isConnected()) m_parts.session.Quit(argument);
    return Flow::End;  // nothing queued after it has a connection to go to
}

// When the first word is not a channel, the whole argument becomes the reason and the current
// channel is used. In #a, "/part bye all" leaves #a with reason "bye all". A channel shown here
// goes through leave(), which closes it at once. Any other channel only gets a PART, with the
// reason as trailing text.
CommandInterpreter::Flow CommandInterpreter::part(Call& call, const std::string& argument) {
    auto [channel, reason] = firstAndRest(argument);
    if (!isChannelName(m_parts.session, channel)) {
        reason = argument;
        channel.clear();
        if (call.classCode == ConversationClass::Channel) channel = call.target;
    }
    if (channel.empty()) {
        notice(call, "-- /part needs a channel here: /part #channel [reason]");
        return Flow::Continue;
    }
    if (Tpickeritem* open = m_parts.conversations.findchannel(channel))
        leave(*open, reason);
    else if (reason.empty())
        sendMessage(m_parts.session, "PART", {channel});
    else
        sendMessage(m_parts.session, "PART", {channel, reason}, LastParam::Text);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::query(Call& call, const std::string& argument) {
    const auto [nick, text] = firstAndRest(argument);
    // A channel name is refused here, so a private chat is only opened for a nick.
    if (nick.empty() || isChannelName(m_parts.session, nick)) {
        notice(call, "-- /query needs a nickname: /query nick [message]");
        return Flow::Continue;
    }
    m_parts.query(nick, text);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::away(Call&, const std::string& argument) {
    // An empty argument still marks the user away; per the setAway contract the earlier away text
    // then stays.
    m_parts.setAway(true, argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::back(Call&, const std::string&) {
    m_parts.setAway(false, {});
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::setname(Call& call, const std::string& argument) {
    // The capability is checked first, so on a server without it an empty name gets that notice
    // rather than the usage line.
    if (!m_parts.session.capabilityEnabled("setname")) {
        notice(call, "-- This server does not offer /setname: your real name stays as it is.");
        return Flow::Continue;
    }
    if (argument.empty()) {
        notice(call, "-- /setname needs a name: /setname real name");
        return Flow::Continue;
    }
    // The server says the new name back, and it is shown then.
    sendMessage(m_parts.session, "SETNAME", {argument}, LastParam::Text);
    return Flow::Continue;
}

// The sign is change's first character and the letter is added once per nick. "+o" with "a b c d"
// on #t sends "MODE #t +ooo a b c", then "MODE #t +o d". No nicks sends nothing. The channel is
// call.target, which every caller in the table reaches only as a channel-only command.
void CommandInterpreter::modeEach(const Call& call, std::string_view change,
                                  const std::string& nicks) {
    const std::vector<std::string> list = words(nicks);
    for (std::size_t at = 0; at < list.size(); at += 3) {
        std::vector<std::string> params = {call.target, std::string(1, change.front())};
        for (std::size_t i = at; i < list.size() && i < at + 3; ++i) {
            params[1] += change.substr(1);
            params.push_back(list[i]);
        }
        sendMessage(m_parts.session, "MODE", params);
    }
}

CommandInterpreter::Flow CommandInterpreter::op(Call& call, const std::string& argument) {
    modeEach(call, "+o", argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::deop(Call& call, const std::string& argument) {
    modeEach(call, "-o", argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::voice(Call& call, const std::string& argument) {
    modeEach(call, "+v", argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::devoice(Call& call, const std::string& argument) {
    modeEach(call, "-v", argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::ban(Call& call, const std::string& argument) {
    std::string masks;
    // Each mask is added with a leading blank; words() in modeEach drops it again.
    for (const std::string& word : words(argument))
        masks += " " + banMask(word);
    // Without any word, no MODE line is sent.
    if (!masks.empty()) modeEach(call, "+b", masks);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::unban(Call& call, const std::string& argument) {
    // Masks go to the server as typed, without the banMask() completion.
    modeEach(call, "-b", argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::cycle(Call& call, const std::string& argument) {
    // Only the first word counts; anything after it is ignored.
    std::string channel = firstAndRest(argument).first;
    if (!isChannelName(m_parts.session, channel))
        channel = call.classCode == ConversationClass::Channel ? call.target : std::string();
    if (channel.empty()) {
        notice(call, "-- /cycle needs a channel here: /cycle #channel");
        return Flow::Continue;
    }
    // PART and JOIN go straight to the server; the conversation is not closed through leave(), so
    // it stays open for the rejoin.
    sendMessage(m_parts.session, "PART", {channel});
    sendMessage(m_parts.session, "JOIN", {channel});
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::ignore(Call& call, const std::string& argument) {
    const auto [nick, rest] = firstAndRest(argument);
    if (nick.empty() || isChannelName(m_parts.session, nick)) {
        notice(call, "-- /ignore needs a nickname: /ignore nick [minutes]");
        return Flow::Continue;
    }
    // No minutes means -1, the user's default; an explicit "0" means for good.
    int minutes = -1;
    if (!rest.empty()) {
        minutes = 0;
        for (const char c : rest) {
            // Only digits are allowed, so "bob 5 more" fails at the blank. The limit is checked
            // before each digit is added, which keeps the value within int. "90" gives 9 and then
            // 90. "10000000" fails at its last digit, when 1000000 is already over the limit.
            if (c < '0' || c > '9' || minutes > 100000) {
                notice(call, "-- /ignore takes minutes as a number: /ignore nick [minutes]");
                return Flow::Continue;
            }
            minutes = minutes * 10 + (c - '0');
        }
    }
    m_parts.ignore(nick, minutes);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::unignore(Call& call, const std::string& argument) {
    // Only the first word is used; unlike /ignore, a channel-like word is passed on to the
    // callback.
    const std::string nick = firstAndRest(argument).first;
    if (nick.empty()) {
        notice(call, "-- /unignore needs a nickname: /unignore nick");
        return Flow::Continue;
    }
    if (!m_parts.unignore(nick)) notice(call, "-- " + nick + " is not on the Ignore List.");
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::list(Call&, const std::string& argument) {
    // The whole argument is the filter; an empty one asks for the full list.
    m_parts.listChannels(argument);
    return Flow::Continue;
}

}  // namespace nalvo
