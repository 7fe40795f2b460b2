#include "core/net/irc_message.h"

namespace nalvo {

namespace {
std::string_view nextWord(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    return word;
}
}  // namespace

const std::string& IrcMessage::param(std::size_t index) const {
    static const std::string kNone;
    return index < params.size() ? params[index] : kNone;
}

IrcMessage parseIrcMessage(std::string_view line) {
    IrcMessage message;
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    if (!line.empty() && line.front() == ':') {
        line.remove_prefix(1);
        message.source = std::string(nextWord(line));
    }
    message.command = std::string(nextWord(line));
    for (;;) {
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        if (line.empty()) break;
        if (line.front() == ':') {
            message.params.emplace_back(line.substr(1));
            break;
        }
        message.params.emplace_back(nextWord(line));
    }
    return message;
}

}  // namespace nalvo
