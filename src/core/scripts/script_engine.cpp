#include "core/scripts/script_engine.h"
#include "core/common/wiring.h"

#include <filesystem>
#include <system_error>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/chat/status_line.h"
#include "core/chat/tpickeritem.h"
#include "core/common/text.h"
#include "core/net/irc_session.h"
#include "core/net/outgoing_message.h"
#include "core/scripts/placeholders.h"
#include "core/scripts/script_lists.h"

namespace nalvo {

namespace {

constexpr char kCtcp = '\x01';

// An object for "All" acts in every channel; one without a channel acts nowhere.
bool channelMatches(const std::string& objectChannel, const std::string& eventChannel) {
    if (objectChannel.empty()) return false;
    return equalsNoCase(objectChannel, "all") || equalsNoCase(objectChannel, eventChannel);
}

// The configured file as (name, folder) when it is a regular file that really lies in the
// folder its path names: a link that leads elsewhere is not offered.
std::optional<std::pair<std::string, std::string>> confinedFile(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    const fs::path folder = path.parent_path();
    const std::string name = path.filename().string();
    if (folder.empty() || name.empty() || name == "." || name == "..") return std::nullopt;
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error || !fs::is_regular_file(real, error)) return std::nullopt;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error || real.parent_path() != realFolder) return std::nullopt;
    return std::make_pair(name, folder.string());
}

}  // namespace

struct ScriptEngine::Context {
    std::uint64_t conversation = 0;
    NetworkId network = kFirstNetwork;
    ScriptEvent event;
    std::string object;  // the acting object's name, which its answer limits belong to
    std::string me;
};

ScriptEngine::ScriptEngine(Parts parts) : m_parts(std::move(parts)), m_guard(m_parts.clock) {
    requireWired("ScriptEngine", {{"sessionOf", bool(m_parts.sessionOf)},
                                  {"activeobjects", bool(m_parts.activeobjects)},
                                  {"sendfile", bool(m_parts.sendfile)},
                                  {"kickban", bool(m_parts.kickban)}});
}

void ScriptEngine::eventRaised(const Tpickeritem* conversation, std::string_view eventName,
                               const std::vector<std::string>& values) {
    std::optional<ScriptEvent> event = readScriptEvent(eventName, values);
    if (!event) return;
    // A copy: an action may let events run, and the user may change the script meanwhile.
    const std::vector<ActiveObject> objects = m_parts.activeobjects();
    if (objects.empty()) return;
    const NetworkId network = conversation ? conversation->network : kFirstNetwork;
    Context context{conversation ? conversation->id() : 0,
                    network,
                    std::move(*event),
                    {},
                    m_parts.sessionOf(network).currentNickname()};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        context.object = objects[i].name;
        const ScriptEventKind kind = context.event.kind;
        std::visit(
            [&](const auto& object) {
                using T = std::decay_t<decltype(object)>;
                if constexpr (std::is_same_v<T, tscriptgreetobject>) {
                    if (kind == ScriptEventKind::Join)
                        greet(context, object.channel, object.message, object.sendto,
                              object.sendnicklist, object.sendas);
                } else if constexpr (std::is_same_v<T, tscriptfarewellobject>) {
                    if (kind == ScriptEventKind::Leave)
                        greet(context, object.channel, object.message, object.sendto,
                              object.sendnicklist, object.sendas);
                } else if constexpr (std::is_same_v<T, tscriptautoopobject>) {
                    if (kind == ScriptEventKind::Join)
                        autoMode(context, object.channel, object.addresslist, 'o');
                } else if constexpr (std::is_same_v<T, tscriptautovoiceobject>) {
                    if (kind == ScriptEventKind::Join)
                        autoMode(context, object.channel, object.addresslist, 'v');
                } else if constexpr (std::is_same_v<T, tscriptautoprotectobject>) {
                    if (kind == ScriptEventKind::Kick || kind == ScriptEventKind::Deop)
                        protect(context, object);
                } else if constexpr (std::is_same_v<T, tscriptautosendobject>) {
                    if (kind == ScriptEventKind::Inbound) autoSend(context, object);
                } else if constexpr (std::is_same_v<T, tscriptautoontext>) {
                    if (kind == ScriptEventKind::Inbound) onText(context, object);
                }
            },
            objects[i].object);
    }
}

void ScriptEngine::greet(Context& context, const std::string& channel, const std::string& message,
                         const std::string& sendto, const std::string& sendnicklist,
                         const std::string& sendas) {
    const ScriptEvent& event = context.event;
    if (!channelMatches(channel, event.arg9)) return;
    if (sendto != "0" && !(sendto == "1" && inlist(sendnicklist, event.nick))) return;
    if (!m_guard.mayAnswer(context.object, toLowerAscii(event.nick))) return;
    const std::string text =
        expandplaceholders(message, {event.nick, context.me, event.arg9, kNoWord});
    answer(context, sendas, text, false);
}

void ScriptEngine::autoMode(Context& context, const std::string& channel,
                            const std::string& addresslist, char mode) {
    const ScriptEvent& event = context.event;
    if (!isOp(context) || !channelMatches(channel, event.arg9)) return;
    if (addressmatch(addresslist, event.nick, event.arg8))
        sendMessage(m_parts.sessionOf(context.network), "MODE",
                    {event.arg9, std::string("+") + mode, event.nick});
}

void ScriptEngine::protect(Context& context, const tscriptautoprotectobject& object) {
    const ScriptEvent& event = context.event;
    const std::string& offender = event.nick;
    const std::string& victim = event.arg9;
    const std::string& channel = event.arg8;
    if (!isOp(context) || !channelMatches(object.channel, channel)) return;
    if (!inlist(object.nicklist, victim)) return;
    // The user's own doing, or a user stepping down, is nobody to punish.
    if (equalsNoCase(offender, context.me) || equalsNoCase(offender, victim)) return;
    if (object.response != "0" && object.response != "1" && object.response != "2") return;
    // Two clients protecting against each other stop after one round.
    if (!m_guard.mayAnswer(context.object, toLowerAscii(offender) + ' ' + toLowerAscii(victim)))
        return;
    std::string kickText = object.kickmsg;
    if (!kickText.empty())
        kickText =
            expandCodeEscapes(expandplaceholders(kickText, {victim, context.me, channel, kNoWord}));

    const bool kicked = context.event.kind == ScriptEventKind::Kick;
    show(context,
         "PROTECTION ALERT- " + offender + (kicked ? " has Kicked " : " has De-Opped ") + victim +
             ".  Responding...",
         false);
    if (!kicked) {
        sendMessage(m_parts.sessionOf(context.network), "MODE", {channel, "+o", victim});
        show(context, "PROTECTION - Re-Opping " + victim + "...", false);
    }
    if (object.response == "1") {
        sendMessage(m_parts.sessionOf(context.network), "MODE", {channel, "-o", offender});
        show(context, "PROTECTION - De-Opping " + offender + "...", false);
        return;
    }
    if (!kickText.empty())
        sendMessage(m_parts.sessionOf(context.network), "KICK", {channel, offender, kickText},
                    LastParam::Text);
    else
        sendMessage(m_parts.sessionOf(context.network), "Kick", {channel, offender},
                    LastParam::Text);
    show(context, "PROTECTION - Kicking " + offender + "...", false);
    if (object.response == "2") {
        m_parts.kickban(offender, context.conversation);
        show(context, "PROTECTION - KickBanning " + offender + "...", false);
    }
}

void ScriptEngine::autoSend(Context& context, const tscriptautosendobject& object) {
    const ScriptEvent& event = context.event;
    if (!channelMatches(object.channel, event.arg9)) return;
    // An empty keyword would answer every empty message (a DCC chat's event carries none).
    if (object.keyword.empty() || !equalsNoCase(event.arg8, object.keyword)) return;
    if (object.useroption == "1" && !inlist(object.nicklist, event.nick)) return;
    if (equalsNoCase(event.nick, context.me)) return;
    if (!m_guard.mayAnswer(context.object, toLowerAscii(event.nick))) return;
    const auto file = confinedFile(object.file);
    if (!file) {
        m_parts.statusLine.add("The auto file sender's file " + object.file +
                               " is missing or not inside its folder: nothing was offered.");
        return;
    }
    m_parts.sendfile(context.network, event.nick, file->first, file->second);
}

void ScriptEngine::onText(Context& context, const tscriptautoontext& object) {
    const ScriptEvent& event = context.event;
    // The user's own lines (echoed back by some servers) are never answered.
    if (equalsNoCase(event.nick, context.me)) return;
    if (!channelMatches(object.channel, event.arg9)) return;
    const std::string* trigger = nullptr;
    for (const std::string& word : object.wordlist)
        if (!word.empty() && event.arg8.find(word) != std::string::npos) {
            trigger = &word;
            break;
        }
    if (trigger == nullptr) return;
    if (!m_guard.mayAnswer(context.object, toLowerAscii(event.nick))) return;
    const PlaceholderValues values{event.nick, context.me, event.arg9, *trigger};
    const std::string text = expandplaceholders(object.message, values);
    if (object.messageoption == "5") {
        // The raw line is the user's; what others chose (a nick) only fills a place in it.
        if (const auto unfit = unfitPlaceholder(object.message, values)) {
            show(context,
                 "-- Raw Command not sent: " + std::string(unfit->name) + " is " +
                     std::string(unfit->value) + ", which would change it",
                 false);
            return;
        }
        m_parts.sessionOf(context.network).SendLine(text);
        show(context, "-- Raw Command " + text, false);
        return;
    }
    answer(context, object.messageoption, text, true);
}

void ScriptEngine::answer(Context& context, const std::string& option, const std::string& text,
                          bool showPrivate) {
    const std::string& nick = context.event.nick;
    const std::string& channel = context.event.arg9;
    const std::string action = std::string(1, kCtcp) + "ACTION " + text + kCtcp;
    // Every answer, the ones in the channel too, responds to the nick: what still waits to be
    // sent is dropped once they are ignored.
    const Asker asker{nick, {}};
    const auto say = [&](const char* command, const std::string& target, const std::string& body) {
        if (const auto line = buildMessage(command, {target, body}, {}, LastParam::Text))
            m_parts.sessionOf(context.network).sendAnswer(asker, *line);
    };
    if (option == "0") {
        say("PRIVMSG", nick, text);
        if (showPrivate) show(context, "-- Message to " + nick + ": " + text, false);
    } else if (option == "1") {
        say("NOTICE", nick, text);
        if (showPrivate) show(context, "-- Notice to " + nick + ": " + text, false);
    } else if (option == "2") {
        say("PRIVMSG", nick, action);
        if (showPrivate) show(context, "-- Action to " + nick + ": " + text, false);
    } else if (option == "3") {
        say("PRIVMSG", channel, text);
        show(context, "<" + context.me + "> " + text, true);
    } else if (option == "4") {
        say("PRIVMSG", channel, action);
        show(context, "* " + context.me + " " + text, true);
    }
}

void ScriptEngine::show(Context& context, const std::string& text, bool own) {
    if (context.conversation == 0) return;
    Tpickeritem* record = m_parts.conversations.findbypanel(context.conversation);
    if (record)
        m_parts.conversations.addline(*record, text, own ? TextStyle::You : TextStyle::Server);
}

bool ScriptEngine::isOp(const Context& context) const {
    const Tpickeritem* record = m_parts.conversations.findbypanel(context.conversation);
    return record != nullptr && record->mystatus == MyStatus::Op;
}

}  // namespace nalvo
