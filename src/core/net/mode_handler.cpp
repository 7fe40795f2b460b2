#include "core/net/mode_handler.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/common/server_features.h"
#include "core/common/text.h"
#include "core/net/message_context.h"

namespace nalvo {

namespace {

constexpr const char* kModeChanged = "Channel Mode has Changed";

// How the ranks beyond operator and voice are named in the notices.
std::string rankName(char mode) {
    switch (mode) {
        case 'q':
            return "Owner";
        case 'a':
            return "Admin";
        case 'h':
            return "Half-Ops";
        default:
            return std::string("Mode +") + mode;
    }
}

// The next blank-separated word of text, removed from it.
std::string nextWord(std::string_view& text) {
    text = trimBlanks(text);
    const std::size_t blank = text.find(' ');
    std::string word(text.substr(0, blank));
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // The last parameter may come as a trailing argument.
    if (!word.empty() && word.front() == ':') word.erase(0, 1);
    return word;
}

}  // namespace

void ModeHandler::handle(const IrcMessage& line) {
    // A server setting modes in its own name is named as their setter.
    applyAll(line.target(), line.text(), line.fromUser() ? line.nick : line.source, false);
}

void ModeHandler::channelModesReply(std::string_view channelAndModes) {
    channelAndModes = trimBlanks(channelAndModes);
    const std::size_t blank = channelAndModes.find(' ');
    if (blank == std::string_view::npos) return;
    applyAll(channelAndModes.substr(0, blank), channelAndModes.substr(blank + 1), kSyntheticNick,
             true);
}

void ModeHandler::applyAll(std::string_view target, std::string_view modes,
                           const std::string& setter, bool quiet) {
    Tpickeritem* channel = m_context.conversations().findchannel(trimmed(target));
    if (channel == nullptr) return;  // user modes, channels without a conversation
    std::string_view text = trimBlanks(modes);
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    std::string_view parameters =
        blank == std::string_view::npos ? std::string_view() : trimBlanks(text.substr(blank + 1));

    std::vector<Change> changes;
    char sign = '+';
    for (const char c : word) {
        if (c == '+' || c == '-') {
            sign = c;
            continue;
        }
        Change change{sign, c, false, {}};
        if (m_context.features().takesParameter(sign, c) && !trimBlanks(parameters).empty()) {
            change.hasParameter = true;
            change.parameter = nextWord(parameters);
        }
        changes.push_back(std::move(change));
    }

    const std::uint64_t id = channel->id();
    for (const Change& change : changes) {
        // An event may close the conversation: find it again for every change.
        Tpickeritem* record = m_context.conversations().findbypanel(id);
        if (record == nullptr) return;
        apply(*record, change, setter, quiet);
    }
}

void ModeHandler::apply(Tpickeritem& channel, const Change& change, const std::string& setter,
                        bool quiet) {
    if (m_context.features().rankOfMode(change.letter) != 0)
        applyRank(channel, change, setter, quiet);
    else
        applyFlag(channel, change, setter, quiet);
}

void ModeHandler::applyFlag(Tpickeritem& channel, const Change& change, const std::string& setter,
                            bool quiet) {
    const bool on = change.sign == '+';
    const std::string& p = change.parameter;
    std::string notice;
    // Events raised only when the notice shows, and events raised even for the quiet line.
    std::vector<const char*> noticeEvents;
    std::vector<const char*> alwaysEvents;
    switch (change.letter) {
        case 'm':
            channel.moderated = on;
            notice = on ? "Moderated." : "UnModerated.";
            if (on) {
                alwaysEvents.push_back(kModeChanged);
                noticeEvents.push_back("Channel now Moderated");
            } else {
                noticeEvents.push_back(kModeChanged);
            }
            break;
        case 'n':
            channel.noexternal = on;
            notice = on ? "No Outside Messages Allowed." : "Outside Messages Allowed.";
            noticeEvents.push_back(kModeChanged);
            break;
        case 't':
            channel.topicops = on;
            notice = on ? "Topic Changes by Ops Only." : "Topic Changes can be made by anyone.";
            noticeEvents.push_back(kModeChanged);
            break;
        case 'p':
            channel.privatemode = on;
            if (on || !channel.secretmode) notice = on ? "Private." : "Public";
            noticeEvents.push_back(kModeChanged);
            break;
        case 's':
            channel.secretmode = on;
            if (on || !channel.privatemode) notice = on ? "Secret." : "Public";
            noticeEvents.push_back(kModeChanged);
            break;
        case 'i':
            channel.inviteonly = on;
            notice = on ? "Invite Only." : "Not Invite Only.";
            noticeEvents.push_back(kModeChanged);
            break;
        case 'b':
            if (!change.hasParameter) return;
            notice = (on ? " has Banned " : " has UnBanned ") + p;
            noticeEvents.push_back(on ? "Someone being Banned" : "Someone being UnBanned");
            break;
        case 'k':
            if (on) {
                if (!change.hasParameter) return;
                channel.keyset = true;
                channel.channelkey = p;
                notice = " has set Channel Password to " + p + ".";
            } else {
                channel.keyset = false;
                channel.channelkey.clear();
                notice = " has removed Channel Password.";
            }
            alwaysEvents.push_back(kModeChanged);
            break;
        case 'l':
            if (on) {
                if (!change.hasParameter) return;
                int limit = 0;
                const auto [end, error] = std::from_chars(p.data(), p.data() + p.size(), limit);
                // A limit that is not a number leaves the limit as it was.
                if (error == std::errc() && end == p.data() + p.size()) {
                    channel.limitset = true;
                    channel.userlimit = limit;
                }
                notice = " has set Channel User Limit to " + p + ".";
            } else {
                channel.limitset = false;
                channel.userlimit = 100;
                notice = " has removed Channel User Limit.";
            }
            alwaysEvents.push_back(kModeChanged);
            break;
        default:
            return;  // other letters change nothing here
    }

    // The flag notices share one wording; ban, key and limit carry their own.
    if (!notice.empty() && notice.front() != ' ')
        notice = " has changed the Channel Mode to: " + notice;
    const std::string changeText = std::string(1, change.sign) + change.letter;
    const std::vector<std::string> values = {setter, channel.channel, changeText, p};
    const std::uint64_t id = channel.id();
    if (!quiet && !notice.empty())
        m_context.conversations().addline(channel, "*** " + setter + notice, TextStyle::Server);
    // An event may close the conversation: each is raised with it found again.
    for (const char* name : alwaysEvents)
        m_context.raise(m_context.conversations().findbypanel(id), name, values);
    if (quiet || notice.empty()) return;
    for (const char* name : noticeEvents)
        m_context.raise(m_context.conversations().findbypanel(id), name, values);
}

void ModeHandler::applyRank(Tpickeritem& channel, const Change& change, const std::string& setter,
                            bool quiet) {
    if (!change.hasParameter) return;
    const ServerFeatures& features = m_context.features();
    const bool on = change.sign == '+';
    const std::string& p = change.parameter;
    const bool me = m_context.isMe(p);
    // A member keeps every rank given until it is taken, and is shown with the highest.
    const char rank = features.rankOfMode(change.letter);
    if (channel.nicklist) {
        if (on)
            channel.nicklist->giveRank(p, rank);
        else
            channel.nicklist->takeRank(p, rank);
    }
    if (me) {
        const char held = channel.nicklist ? channel.nicklist->rankOf(p) : 0;
        const char mine = held != 0 ? held : on ? rank : features.noRank();
        channel.mystatus = myStatusOfRank(features.groupOfRank(mine));
    }

    std::string notice;
    std::string event;
    if (change.letter == 'o') {
        notice = on ? " has given " + p + " Ops." : " has De-Opped " + p + ".";
        event = on ? (me ? "You are Promoted to Channel Operator"
                         : "A User is Promoted to Channel Operator")
                   : (me ? "You are No longer Channel Operator"
                         : "A User is No longer Channel Operator");
    } else if (change.letter == 'v') {
        notice = on ? " has given " + p + " Voice." : " has De-Voiced " + p + ".";
        event =
            on ? (me ? "You are Promoted to Channel Voice" : "A User is Promoted to Channel Voice")
               : (me ? "You are No longer Channel Voice" : "A User is No longer Channel Voice");
    } else {
        const std::string name = rankName(change.letter);
        notice =
            on ? " has given " + p + " " + name + "." : " has taken " + name + " from " + p + ".";
    }
    if (!quiet)
        m_context.conversations().addline(channel, "*** " + setter + notice, TextStyle::Server);
    if (!event.empty()) m_context.raise(&channel, event, {setter, p, channel.channel});
}

}  // namespace nalvo
