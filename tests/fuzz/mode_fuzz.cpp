// MODE lines for a channel with operators, voiced users and others, from its users, from the
// user and from the channel-modes reply; and the NAMES and JOIN lines that fill the nick list.
// The nick list stays sorted, one item per nick, each with a known rank.
#include <string>
#include <string_view>

#include "core/common/text.h"
#include "fuzz/client_rig.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// Walks every conversation that has a nick list; each item's rank must be one of the three, and
// each neighbouring pair must be in strictly increasing order by rank, then by lower-cased nick.
void checkNickLists(ConversationRegistry& conversations) {
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        const Tpickeritem& record = conversations.at(i);
        if (!record.nicklist) continue;
        const NickList& list = *record.nicklist;
        for (std::size_t n = 0; n < list.count(); ++n) {
            const NickList::Item& item = list.at(n);
            require(item.rank == NickList::kOperator || item.rank == NickList::kVoiced ||
                        item.rank == NickList::kOther,
                    "a nick list item has a known rank", item.nick);
            if (n == 0) continue;
            const NickList::Item& previous = list.at(n - 1);
            const std::string a = toLowerAscii(previous.nick);
            const std::string b = toLowerAscii(item.nick);
            // The strict "a < b" also rules out two items for one nick: "Bob" then "bob" at the
            // same rank lower-case to equal strings and fail.
            require(previous.rank < item.rank || (previous.rank == item.rank && a < b),
                    "the nick list is sorted by rank and nick, one item per nick",
                    previous.nick + " " + item.nick);
        }
    }
}

}  // namespace

void fuzzMode(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ClientRig rig;
    NalvoClient& client = rig.client();
    MessageHandler& messages = client.messages();
    // Each input line is one event: its first byte picks the kind and the rest is the body; an
    // empty line is taken as a MODE from bob with no parameters.
    while (!input.empty()) {
        const std::string_view line = input.line();
        const std::string body = line.empty() ? std::string() : std::string(line.substr(1));
        switch (line.empty() ? 'm' : line.front()) {
            case 'm':
                // A MODE on #c from another user, bob, with the body as its modes and arguments.
                messages.HandleUserLine(parseIrcMessage(":bob!bob@h.example MODE #c " + body));
                break;
            case 'a':  // the user's own change
                messages.HandleUserLine(parseIrcMessage(":alpha!al@home MODE #c " + body));
                break;
            case 's':  // the channel-modes reply
                messages.channelModes("#c " + body);
                break;
            case '3':
                // The channel-modes reply sent as raw server bytes through the rig, so it passes
                // the line reader, unlike 's', which calls channelModes directly.
                rig.serverSends(":irc.example.net 324 alpha #c " + body + "\r\n");
                break;
            case 'n':
                // A NAMES reply whose trailing parameter is the body, so the body is the list of
                // nicks, prefixes included.
                rig.serverSends(":irc.example.net 353 alpha = #c :" + body + "\r\n");
                break;
            case 'j':
                // The body becomes the nick of someone joining #c, so it can hold any bytes a line
                // may carry.
                messages.HandleUserLine(parseIrcMessage(":" + body + "!u@h.example JOIN :#c"));
                break;
            case 'k':
                messages.HandleUserLine(parseIrcMessage(":bob!bob@h.example KICK #c " + body));
                break;
            case 'r':
                // The body is handled as a whole server line of its own.
                messages.HandleUserLine(parseIrcMessage(body));
                break;
            case 't':
                // The user types the body into #c's entry line; it is sent only when #c is open
                // and enter() gives a line back.
                rig.userActed();
                if (Tpickeritem* channel = client.conversations().findchannel("#c"))
                    if (const auto typed = channel->entry.enter(body))
                        client.typed().sendtyped(*channel, channel->classCode, *typed);
                break;
            default:
                // Any other first byte is kept, so the whole line, not just the body, becomes the
                // MODE parameters.
                messages.HandleUserLine(
                    parseIrcMessage(":bob!bob@h.example MODE #c " + std::string(line)));
                break;
        }
        // The rig's checks and the nick-list checks run after every event, so a break is caught at
        // the event that caused it.
        rig.check();
        checkNickLists(client.conversations());
    }
}

}  // namespace nalvo::fuzz
