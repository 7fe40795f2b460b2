/*
 * Runs a line the user typed as a command. runcommand builds one Call holding the conversation's
 * id, class and target, and runQueue hands interpret the line and then each queued line until a
 * handler returns End or the queue is empty. interpret matches the line's start against a fixed
 * table, checks the conversation and channel rules, strips the word and calls the member handler;
 * lines no row takes go to everyday. alias expands stored bodies into more queued lines under call
 * and byte limits. Handlers find the conversation afresh by id on each use and report through
 * notice, refuse and youSay.
 */
#include "core/commands/command_interpreter.h"
#include "core/common/wiring.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/chat/status_line.h"
#include "core/commands/alias_expansion.h"
#include "core/commands/alias_list.h"
#include "core/commands/everyday_commands.h"
#include "core/commands/pending_requests.h"
#include "core/common/command_text.h"
#include "core/common/delimiters.h"
#include "core/common/text.h"
#include "core/events/event_engine.h"
#include "core/events/event_sounds.h"
#include "core/net/irc_session.h"
#include "core/net/outgoing_message.h"
#include "core/ports/launcher.h"
#include "core/ports/prompts.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

/// "first rest": the text before and after the first blank. Without a blank the first word
/// is empty and the rest is everything.
struct Split {
    std::string first;
    std::string rest;
};

// Example: "bob hello there" gives first "bob" and rest "hello there"; a lone "bob" gives an empty
// first and rest "bob", so a handler then takes the whole text as its second part.
Split splitFirst(const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {{}, text};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// Adjacent string literals join into one entry, so the two-part /run and /text lines each count
// once toward the 31 entries.
constexpr std::array<std::string_view, 31> kHelpLines = {
    "----- Command Reference -----",
    "  /showtopic  -  Shows the current Topic",
    "  /leave  -  Exits the current Chat",
    "  /clear  -  Exits the Chat window",
    "  /join #channelname  -  Joins the channel called #channelname",
    "  /nick  -  Changes your Nickname to nick",
    "  /whois nick  -  Does a Whois on nick",
    "  /version nick  -  Does a Version on nick",
    "  /ping nick  -  Does a Ping on nick",
    "  /time nick  -  Does a Time on nick",
    "  /action message  -  Does action with message in current Chat",
    "  /me message  -  Does action with message in current Chat",
    "  /msg dest message -  Sends a Private Message to dest",
    "  /ctcp dest message -  Sends a CTCP to dest with message",
    "  /kick nick message  -  Kicks nick with message",
    "  /invite nick #channelname -  Invites nick to channelname",
    "  /topic topictext  -  Sets the Topic to topictext in current Channel",
    "  /omsg message  -  Sends message to Ops in Channel.",
    "  /mode nickorchannel mode argument -  Sets mode in nickorchannel",
    "  /sound soundfile  -  Plays soundfile (.wav or .mid) in current Chat",
    "  /names #channelname  - List the users in #channelname",
    "  /statusclear  -  Clears the status list",
    "  /dns nickname  -  Gets the IP address for nickname",
    "  /notice nickorchannel message  -  Sends a Notice to nick or channel",
    "  /raw rawservercommand -  Sends rawservercommand to server in RFC 1459 form",
    "  /dcc send nickname filename -  Sends file like 'c:\\autoexec.bat' to nick",
    "  /dcc chat nickname  -  Requests DCC Chat with nickname",
    "  /run filename  -  Opens the filename.  filename must be full path like 'c:\\readme.txt' "
    "or 'c:\\windows\\notepad.exe'",
    "  /text filename  -  Displays the text file in current chat.  filename must be full path "
    "like 'c:\\readme.txt'",
    "  /type text  -  Enters the text into the chat as if you had typed it in.",
    "----- End -----",
};

}  // namespace

// One row of the command table: the word matched without regard to case at the line's start,
// whether a conversation must exist, whether it must be a channel, whether the argument's outer
// blanks are trimmed, and the member function that handles the rest.
struct CommandInterpreter::Command {
    std::string_view word;
    bool needsConversation;
    bool channelOnly;
    bool trimArgument;
    Flow (CommandInterpreter::*handler)(Call&, const std::string&);
};

namespace {
using CI = CommandInterpreter;
}  // namespace

// The picker's leave requests are connected once, held in m_leaveWatch, and then requireWired is
// handed each named callback together with whether it is set, so all of them are checked at
// construction.
CommandInterpreter::CommandInterpreter(Parts parts)
    : m_parts(std::move(parts)),
      m_leaveWatch(
          m_parts.conversations.picker().leaveRequested.connect([this](Tpickeritem& conversation) {
              // Every network hears the picker; each leaves its own conversations.
              if (m_parts.conversations.owns(conversation)) leave(conversation);
          })) {
    requireWired("CommandInterpreter", {{"joinchannel", bool(m_parts.joinchannel)},
                                        {"writedccchat", bool(m_parts.writedccchat)},
                                        {"startdccchat", bool(m_parts.startdccchat)},
                                        {"sendfile", bool(m_parts.sendfile)},
                                        {"query", bool(m_parts.query)},
                                        {"setAway", bool(m_parts.setAway)},
                                        {"ignore", bool(m_parts.ignore)},
                                        {"unignore", bool(m_parts.unignore)},
                                        {"listChannels", bool(m_parts.listChannels)},
                                        {"connectServer", bool(m_parts.connectServer)},
                                        {"connectNetwork", bool(m_parts.connectNetwork)}});
}

void CommandInterpreter::runcommand(Tpickeritem* conversation, ConversationClass classCode,
                                    const std::string& target, const std::string& line) {
    // Each call keeps its own queue: a modal prompt lets other work in, which may run
    // commands of its own (a favourite channel's join commands) before this call goes on.
    Call call;
    // Only the id is kept; conversation(call) looks the record up by it on each use instead of
    // holding a pointer across prompts.
    call.hadConversation = conversation != nullptr;
    call.conversationId = conversation ? conversation->id() : 0;
    call.classCode = classCode;
    call.target = target;
    // Commands run straight from the event loop: nothing they throw (memory running out, a
    // platform call failing) may escape there and end the program.
    try {
        runQueue(call, line);
    } catch (const std::exception& error) {
        stopAfterFailure(call, error.what());
    } catch (...) {
        stopAfterFailure(call, "unknown error");
    }
}

// Emptying the queue ensures no later line of the failed call runs; the notice's own exceptions
// are swallowed, which keeps the noexcept promise.
void CommandInterpreter::stopAfterFailure(Call& call, const char* reason) noexcept {
    call.queue.clear();  // gives the memory back before the notice is made
    try {
        notice(call, std::string("-- Stopped: the command failed (") + reason + ")");
    } catch (...) {
        // Nothing more can be shown.
    }
}

// current is taken by value so each queued line can be moved into it. An End from any handler
// drops the rest of the queue, and queuedBytes shrinks by each line taken, so alias's limit counts
// only text still waiting.
void CommandInterpreter::runQueue(Call& call, std::string current) {
    while (true) {
        if (interpret(call, current) == Flow::End) return;
        if (call.queue.empty()) return;
        current = std::move(call.queue.front());
        call.queue.pop_front();
        call.queuedBytes -= current.size();
    }
}

// A call made with no conversation stays without one, even if some record has id 0.
Tpickeritem* CommandInterpreter::conversation(const Call& call) const {
    if (!call.hadConversation) return nullptr;
    return m_parts.conversations.findbypanel(call.conversationId);
}

// Rows are tried top to bottom and the first whose word starts the line wins; no word is a prefix
// of another, so the order only matters for rows skipped by their conditions.
CommandInterpreter::Flow CommandInterpreter::interpret(Call& call, const std::string& current) {
    static constexpr std::array<Command, 32> kCommands = {{
        {"/help", true, false, false, &CI::help},
        {"/text", true, false, false, &CI::text},
        {"/raw", false, false, false, &CI::raw},
        {"/dcc send", true, false, false, &CI::dccSend},
        {"/dcc chat", true, false, false, &CI::dccChat},
        {"/run", false, false, false, &CI::run},
        {"/notice", true, false, false, &CI::noticeTo},
        {"/statusclear", false, false, false, &CI::statusClear},
        {"/showtopic", true, false, false, &CI::showTopic},
        {"/leave", true, false, false, &CI::leave},
        {"/clear", true, false, false, &CI::clear},
        {"/join", false, false, true, &CI::join},
        {"/nick", false, false, true, &CI::nick},
        {"/server", false, false, true, &CI::server},
        {"/connect", false, false, true, &CI::connect},
        {"/whois", true, false, true, &CI::whois},
        {"/version", true, false, true, &CI::version},
        {"/dns", true, false, true, &CI::dns},
        {"/ping", true, false, true, &CI::ping},
        {"/time", true, false, true, &CI::time},
        {"/action", true, false, false, &CI::action},
        {"/me", true, false, false, &CI::action},
        {"/type", true, false, false, &CI::type},
        {"/msg", false, false, false, &CI::msg},
        {"/ctcp", false, false, false, &CI::ctcp},
        {"/kick", true, true, false, &CI::kick},
        {"/invite", true, false, false, &CI::invite},
        {"/topic", true, true, false, &CI::topic},
        {"/omsg", true, true, false, &CI::omsg},
        {"/mode", false, false, false, &CI::mode},
        {"/sound", true, false, false, &CI::sound},
        {"/names", true, false, true, &CI::names},
    }};
    // Looked up once per line, so a handler that closes the conversation affects only the next
    // queued line.
    const bool hasConversation = conversation(call) != nullptr;
    for (const Command& command : kCommands) {
        // Matching ignores case and needs no blank after the word: "/JOINabc" matches "/join", and
        // skip drops one more character, handing join "bc".
        if (current.size() < command.word.size() ||
            !equalsNoCase(std::string_view(current).substr(0, command.word.size()), command.word))
            continue;
        // A row whose conditions fail is passed over, not refused: the line may still match a
        // later row or reach everyday.
        if (command.needsConversation && !hasConversation) continue;
        if (command.channelOnly && call.classCode != ConversationClass::Channel) continue;
        // The word and the one character after it (the expected blank) are dropped unseen.
        const std::size_t skip = std::min(current.size(), command.word.size() + 1);
        std::string argument = current.substr(skip);
        if (command.trimArgument) argument = trimmed(argument);
        return (this->*command.handler)(call, argument);
    }
    // Lines no row takes go to everyday, which handles the rest of the commands.
    return everyday(call, current);
}

// A line with " /" after its first character is a definition and is stored whole; otherwise its
// first word names an alias, and an unknown name does nothing. Every expansion in the call counts
// toward kMaxAliasCalls, which stops a body that calls its own alias.
CommandInterpreter::Flow CommandInterpreter::alias(Call& call, const std::string& current) {
    // Example: "/greet /msg $1 hi" holds " /" and is added; "/greet bob" holds none and is run.
    if (current.find(" /", 1) != std::string::npos) {
        m_parts.aliases.add(current);
        notice(call, "-- ALIAS ADDED: " + current);
        return Flow::End;
    }
    const AliasCall parsed = parseAliasCall(current);
    std::optional<std::string> body = m_parts.aliases.body(parsed.name);
    if (!body) return Flow::End;
    if (++call.aliasCalls > kMaxAliasCalls) {
        notice(call, "-- Stopped: more than " + std::to_string(kMaxAliasCalls) +
                         " aliases in one command (does an alias call itself?)");
        return Flow::End;
    }
    // The body is cut into its commands before anything is filled in: an answer or an
    // argument fills a place in one command and cannot start another.
    std::vector<std::string> pieces = splitAliasBody(*body);
    // Bytes are summed in a copy and written back only when every piece fits, so a stopped
    // expansion leaves the queue and its count as they were.
    std::size_t queuedBytes = call.queuedBytes;
    for (std::string& piece : pieces) {
        std::optional<std::string> unfit;
        const std::optional<std::string> prompted =
            fillPrompts(piece, [&](const std::string& prompt) -> std::optional<std::string> {
                // The prompt is the box's caption, and stands above the field too: some
                // desktops show no window captions.
                const auto answer = m_parts.prompts.askText(prompt, prompt, {});
                if (!answer) return std::nullopt;
                std::string trimmedAnswer = trimmed(*answer);
                // An answer isInertInCommand rejects is kept in unfit and ends the asking, so the
                // notice below can quote it.
                if (!isInertInCommand(trimmedAnswer)) {
                    unfit = std::move(trimmedAnswer);
                    return std::nullopt;  // no further question
                }
                return trimmedAnswer;
            });
        if (unfit) {
            notice(call, "-- Stopped: the answer \"" + *unfit + "\" would add commands of its own");
            return Flow::End;
        }
        // Cancel means the user does not want this alias run: an empty answer would send its
        // commands with a part missing. The commands queued after it end too, as they may rely
        // on what it would have done.
        if (!prompted) return Flow::End;
        // Each piece is limited alone by substituteArguments and, with all text already queued, by
        // the sum check: a piece that fits by itself can still stop the call when the queue is
        // nearly full.
        std::optional<std::string> expanded =
            substituteArguments(*prompted, parsed.arguments, kMaxAliasBytes);
        if (expanded) queuedBytes += expanded->size();
        if (!expanded || queuedBytes > kMaxAliasBytes) {
            // The division rounds down, so the notice names whole KiB.
            notice(call, "-- Stopped: more than " + std::to_string(kMaxAliasBytes / 1024) +
                             " KiB of alias text in one command (does an alias repeat its "
                             "arguments?)");
            return Flow::End;
        }
        piece = std::move(*expanded);
    }
    // Pieces go behind lines already queued: if an outer body A, B, C has an alias call at A, the
    // queue becomes B, C, A1, A2, so the inner commands run after the rest of the outer body.
    for (std::string& piece : pieces)
        call.queue.push_back(std::move(piece));
    call.queuedBytes = queuedBytes;
    return Flow::Continue;
}

// With no conversation, or one no longer found, the text is dropped.
void CommandInterpreter::notice(const Call& call, const std::string& text) {
    if (Tpickeritem* record = conversation(call))
        m_parts.conversations.addline(*record, text, TextStyle::Server);
}

// A refusal must be seen: typed in "Server Msgs." (no conversation), it is shown there.
void CommandInterpreter::refuse(const Call& call, const std::string& text) {
    if (call.hadConversation)
        notice(call, text);
    else
        m_parts.conversations.servermessage(text);
}

void CommandInterpreter::youSay(const Call& call, const std::string& text) {
    // What the server echoes is shown when its copy comes back.
    if (call.classCode != ConversationClass::Dcc && m_parts.session.echoesMessages()) return;
    if (Tpickeritem* record = conversation(call))
        m_parts.conversations.addline(*record, text, TextStyle::You);
}

// DCC text goes straight to the chat connection with its own newline; all else is sent as a
// PRIVMSG to the call's target, whether or not the conversation still exists.
void CommandInterpreter::sayToTarget(const Call& call, const std::string& text) {
    if (call.classCode == ConversationClass::Dcc) {
        if (Tpickeritem* record = conversation(call)) m_parts.writedccchat(*record, text + "\n");
        return;
    }
    sendMessage(m_parts.session, "PRIVMSG", {call.target, text}, LastParam::Text);
}

// Ends the call, so lines queued after /help do not run.
CommandInterpreter::Flow CommandInterpreter::help(Call& call, const std::string&) {
    for (std::string_view line : kHelpLines)
        notice(call, std::string(line));
    for (std::string_view line : kEverydayHelpLines)
        notice(call, std::string(line));
    return Flow::End;
}

// Example: "notes.txt" becomes the program folder joined with notes.txt, "/tmp/a" stays as it is,
// and an empty path stays empty.
std::string CommandInterpreter::inProgramFolder(const std::string& path) const {
    // Like every path the program keeps, a relative one starts at the program folder; an
    // address such as http://host is no path at all.
    if (path.empty() || path.find("://") != std::string::npos) return path;
    const std::filesystem::path given(path);
    return given.is_absolute() ? path : (m_parts.programFolder / given).string();
}

// Sends the file's lines one by one as if typed, each shown with the current nickname before it is
// sent.
CommandInterpreter::Flow CommandInterpreter::text(Call& call, const std::string& argument) {
    // Only ordinary files: a device such as /dev/zero would be read without end.
    const std::filesystem::path path(inProgramFolder(argument));
    std::error_code error;
    // Passing error keeps the check from throwing; a path that cannot be checked counts as not a
    // file and ends the call.
    if (!std::filesystem::is_regular_file(path, error)) return Flow::End;
    std::ifstream file(path);
    if (!file) return Flow::End;
    const std::string me = m_parts.session.currentNickname();
    for (std::string line; std::getline(file, line);) {
        // A file written on another system ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line ends the text early but not the call: the rest of the queue still runs.
        if (line.empty()) return Flow::Continue;
        line = expandCodeEscapes(line);
        youSay(call, "<" + me + "> " + line);
        sayToTarget(call, line);
    }
    // The end of the file ends the text as an empty line does; a read error ends the call.
    return file.bad() ? Flow::End : Flow::Continue;
}

// The argument goes to the server exactly as typed; the notice shows it first.
CommandInterpreter::Flow CommandInterpreter::raw(Call& call, const std::string& argument) {
    notice(call, "-- RAW SERVER COMMAND: " + argument);
    m_parts.session.SendLine(argument);
    return Flow::Continue;
}

// Example: "bob /home/me/a.txt" sends "a.txt" from folder "/home/me/" to bob; a bare file name
// gives an empty folder.
CommandInterpreter::Flow CommandInterpreter::dccSend(Call& call, const std::string& argument) {
    const Split split = splitFirst(argument);
    notice(call, "-- Sending " + split.rest + " to " + split.first);
    const std::filesystem::path path(split.rest);
    std::string folder = path.parent_path().string();
    // The slash is added only when a folder is present, so an empty folder stays empty.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    m_parts.sendfile(split.first, path.filename().string(), folder, 0);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::dccChat(Call& call, const std::string& argument) {
    notice(call, "-- Requesting DCC Chat with " + argument + "...");
    m_parts.startdccchat(argument, 0);
    return Flow::Continue;
}

// Relative names open from the program folder; a failed open is reported but does not end the
// call.
CommandInterpreter::Flow CommandInterpreter::run(Call& call, const std::string& argument) {
    notice(call, "-- Opening " + argument + "...");
    if (!m_parts.launcher.openDocument(inProgramFolder(argument)))
        notice(call, "-- Can't find " + argument);
    return Flow::Continue;
}

// With no blank in the argument, splitFirst leaves the target empty and the whole argument as the
// text.
CommandInterpreter::Flow CommandInterpreter::noticeTo(Call& call, const std::string& argument) {
    const Split split = splitFirst(argument);
    notice(call, "-- Notice to " + split.first + ": " + split.rest);
    m_parts.session.SendLine("NOTICE " + split.first + " :" + split.rest);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::statusClear(Call&, const std::string&) {
    m_parts.conversations.status().clear();
    return Flow::Continue;
}

// Only a channel's topic is shown; other conversations pass silently.
CommandInterpreter::Flow CommandInterpreter::showTopic(Call& call, const std::string&) {
    const Tpickeritem* record = conversation(call);
    if (record && record->classCode == ConversationClass::Channel)
        notice(call, "TOPIC: " + record->topic);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::leave(Call& call, const std::string&) {
    if (Tpickeritem* record = conversation(call)) leave(*record);
    return Flow::Continue;
}

// Used for the picker's leave requests; leaves without a reason.
void CommandInterpreter::leave(Tpickeritem& conversation) {
    leave(conversation, {});
}

// Private and DCC conversations only close. A channel gets the optional leave message, a PART
// carrying the reason when one is given, the leave event and a status line, all before
// closechannel.
void CommandInterpreter::leave(Tpickeritem& conversation, const std::string& reason) {
    const NetworkConversations& conversations = m_parts.conversations;
    // Copies: closing destroys the record the names live in.
    if (conversation.classCode == ConversationClass::Private) {
        conversations.closeprivate(std::string(conversation.nick));
    } else if (conversation.classCode == ConversationClass::Dcc) {
        conversations.closedccchat(std::string(conversation.nick));
    } else if (conversation.classCode == ConversationClass::Channel) {
        const std::string channel = conversation.channel;
        const Settings::Messages& messages = m_parts.settings.messages;
        // The leave message is sent before the PART, while the user is still on the channel.
        if (messages.sendLeave)
            sendMessage(m_parts.session, "PRIVMSG", {channel, expandCodeEscapes(messages.leave)},
                        LastParam::Text);
        if (reason.empty())
            sendMessage(m_parts.session, "PART", {channel}, LastParam::Text);
        else
            sendMessage(m_parts.session, "PART", {channel, reason}, LastParam::Text);
        m_parts.events.RaiseEvent(nullptr, "you leaving channel", {channel});
        conversations.statusline("Left " + channel + ".");
        conversations.closechannel(channel);
    }
}

// Only the view's lines are cleared; the conversation stays open.
CommandInterpreter::Flow CommandInterpreter::clear(Call& call, const std::string&) {
    if (Tpickeritem* record = conversation(call); record && record->chatview)
        record->chatview->clear();
    return Flow::Continue;
}

// The table trims this row's argument, so the name arrives without outer blanks.
CommandInterpreter::Flow CommandInterpreter::join(Call&, const std::string& argument) {
    m_parts.joinchannel(argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::nick(Call&, const std::string& argument) {
    m_parts.session.ChangeNickname(argument);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::server(Call& call, const std::string& argument) {
    return connectTo(call, "/server", argument, m_parts.connectServer);
}

CommandInterpreter::Flow CommandInterpreter::connect(Call& call, const std::string& argument) {
    return connectTo(call, "/connect", argument, m_parts.connectNetwork);
}

// What follows a connect has no connection to go to yet: the queue ends here.
CommandInterpreter::Flow CommandInterpreter::connectTo(
    Call& call, std::string_view command, const std::string& argument,
    const std::function<void(const IrcUrl&)>& connect) {
    // Example: "host:+6697" asks for TLS, as the usage text says; anything parseServerAddress
    // rejects gets the usage line, which refuse shows even when typed with no conversation.
    if (const std::optional<IrcUrl> address = parseServerAddress(argument))
        connect(*address);
    else
        refuse(call, "-- Usage: " + std::string(command) +
                         " host[:port]  (a port written +6697 uses TLS)");
    return Flow::End;
}

CommandInterpreter::Flow CommandInterpreter::whois(Call& call, const std::string& argument) {
    m_parts.requests.requestwhois(argument, RequestPurpose::Display, conversation(call));
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::version(Call& call, const std::string& argument) {
    m_parts.requests.requestversion(argument, RequestPurpose::Display, conversation(call));
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::dns(Call& call, const std::string& argument) {
    // One host lookup at a time: a second "/dns" is refused and ends the call.
    if (m_parts.requests.hostLookupPending()) return Flow::End;
    m_parts.requests.requestuserhost(argument, RequestPurpose::Display, conversation(call));
    notice(call, "- Finding IP Address for " + argument + "...");
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::ping(Call& call, const std::string& argument) {
    m_parts.requests.requestping(argument, RequestPurpose::Display, conversation(call));
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::time(Call& call, const std::string& argument) {
    m_parts.requests.requesttime(argument, RequestPurpose::Display, conversation(call));
    return Flow::Continue;
}

// Example: with nickname "ann", "/me waves" shows "* ann waves" and sends "ACTION waves" between
// kCtcp bytes.
CommandInterpreter::Flow CommandInterpreter::action(Call& call, const std::string& argument) {
    youSay(call, "* " + m_parts.session.currentNickname() + " " + argument);
    sayToTarget(call, std::string(1, kCtcp) + "ACTION " + argument + kCtcp);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::type(Call& call, const std::string& argument) {
    youSay(call, "<" + m_parts.session.currentNickname() + "> " + argument);
    sayToTarget(call, argument);
    return Flow::Continue;
}

// Unlike sayToTarget, this always goes through the server to the first word as target, even when
// typed in a DCC chat.
CommandInterpreter::Flow CommandInterpreter::msg(Call& call, const std::string& argument) {
    const Split split = splitFirst(argument);
    notice(call, "-- Message to " + split.first + ": " + split.rest);
    m_parts.session.SendLine("PRIVMSG " + split.first + " :" + split.rest);
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::ctcp(Call& call, const std::string& argument) {
    const Split split = splitFirst(argument);
    notice(call, "-- CTCP to " + split.first + ": " + split.rest);
    m_parts.session.SendLine("PRIVMSG " + split.first + " :" + kCtcp + split.rest + kCtcp);
    return Flow::Continue;
}

// The table limits this row to channels, so call.target is the channel; the text after the nick is
// the reason.
CommandInterpreter::Flow CommandInterpreter::kick(Call& call, const std::string& argument) {
    const Split split = splitFirst(argument);
    m_parts.session.SendLine("KICK " + call.target + " " + split.first + " :" + split.rest);
    return Flow::Continue;
}

// Sent as "INVITE nick channel", the two words in the order typed.
CommandInterpreter::Flow CommandInterpreter::invite(Call&, const std::string& argument) {
    const Split split = splitFirst(argument);
    m_parts.session.SendLine("INVITE " + split.first + " " + split.rest);
    m_parts.conversations.statusline("Invited " + split.first + " to " + split.rest + ".");
    return Flow::Continue;
}

CommandInterpreter::Flow CommandInterpreter::topic(Call& call, const std::string& argument) {
    // The server would cut a longer topic itself; cut here, the cut falls between characters.
    sendMessage(m_parts.session, "TOPIC",
                {call.target, cutToLength(argument, m_parts.session.features().topicLength())},
                LastParam::Text);
    return Flow::Continue;
}

// Acts only when you are an operator here. The message then goes privately to each operator in the
// nick list except yourself; with no list yet, only the notice is shown.
CommandInterpreter::Flow CommandInterpreter::omsg(Call& call, const std::string& argument) {
    const Tpickeritem* record = conversation(call);
    if (!record || record->mystatus != MyStatus::Op) return Flow::Continue;
    notice(call, "-- Message to Ops Only: " + argument);
    if (!record->nicklist) return Flow::Continue;
    const std::string me = m_parts.session.currentNickname();
    const NickList& nicks = *record->nicklist;
    for (std::size_t i = 0; i < nicks.count(); ++i) {
        const NickList::Item& item = nicks.at(i);
        if (nicks.group(i) == RankGroup::Operator &&
            !m_parts.session.features().same(item.nick, me))
            sendMessage(m_parts.session, "PRIVMSG", {item.nick, argument}, LastParam::Text);
    }
    return Flow::Continue;
}

// Example: "#room +o bob" gives "#room +o bob", while "#room +m" gives "#room  +m" with two
// blanks, since splitFirst puts a lone word in rest.
CommandInterpreter::Flow CommandInterpreter::mode(Call& call, const std::string& argument) {
    const Split where = splitFirst(argument);
    const Split modes = splitFirst(where.rest);
    const std::string line = where.first + " " + modes.first + " " + modes.rest;
    notice(call, "-- MODE: " + line);
    m_parts.session.SendLine("MODE " + line);
    return Flow::Continue;
}

// The file is looked up in the sound folder and played here, then announced as a SOUND CTCP
// carrying the name as typed.
CommandInterpreter::Flow CommandInterpreter::sound(Call& call, const std::string& argument) {
    const std::filesystem::path path = m_parts.sounds.soundFolder() / argument;
    m_parts.sounds.PlaySoundFile(true, path.string());
    notice(call, "* " + m_parts.session.currentNickname() + " Plays " + argument);
    sayToTarget(call, std::string(1, kCtcp) + "SOUND " + argument + kCtcp);
    return Flow::Continue;
}

// For a channel that is already open only a notice is shown, and no request is sent.
CommandInterpreter::Flow CommandInterpreter::names(Call& call, const std::string& argument) {
    if (const Tpickeritem* open = m_parts.conversations.findchannel(argument)) {
        notice(call, "*** You are already on " + open->channel);
        return Flow::Continue;
    }
    m_parts.requests.requestnames(argument, RequestPurpose::Display, conversation(call));
    return Flow::Continue;
}

}  // namespace nalvo
