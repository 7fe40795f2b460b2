// CTCP requests and replies from other users, through the message handler of the whole client,
// with the user's own requests waiting for their replies. Each input line is one message; its
// first byte says how it is sent.
#include <string>
#include <string_view>

#include "fuzz/client_rig.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzCtcp(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ClientRig rig;
    MessageHandler& messages = rig.client().messages();
    const std::string bob = ":bob!bob@h.example ";
    while (!input.empty()) {
        const std::string_view line = input.line();
        const std::string body = line.empty() ? std::string() : std::string(line.substr(1));
        switch (line.empty() ? 'p' : line.front()) {
            case 'p':  // a request to the user
                messages.HandleUserLine(
                    parseIrcMessage(bob + "PRIVMSG alpha :\x01" + body + "\x01"));
                break;
            case 'c':  // a request to the channel
                messages.HandleUserLine(parseIrcMessage(bob + "PRIVMSG #c :\x01" + body + "\x01"));
                break;
            case 'n':  // a reply to the user
                messages.HandleUserLine(
                    parseIrcMessage(bob + "NOTICE alpha :\x01" + body + "\x01"));
                break;
            case 'o':  // a reply to the channel
                messages.HandleUserLine(parseIrcMessage(bob + "NOTICE #c :\x01" + body + "\x01"));
                break;
            case 'r':  // a line as it comes
                messages.HandleUserLine(parseIrcMessage(body));
                break;
            case 't':  // the user asks, typing in the channel
                rig.userActed();
                if (Tpickeritem* channel = rig.client().conversations().findchannel("#c"))
                    if (const auto typed = channel->entry.enter(body))
                        rig.client().typed().sendtyped(*channel, channel->classCode, *typed);
                break;
            case 'w':  // time passes: requests expire
                rig.fakes().time.advance(leadingNumber(body, 1000, 600000));
                break;
            default:
                messages.HandleUserLine(
                    parseIrcMessage(bob + "PRIVMSG alpha :\x01" + std::string(line) + "\x01"));
                break;
        }
        rig.check();
    }
}

}  // namespace nalvo::fuzz
