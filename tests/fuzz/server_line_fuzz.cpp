// A server line split into its message: every part comes from the line in order, the words
// hold no blank, and a user's nick is one an answer can be addressed to.
#include <string>
#include <string_view>

#include "core/common/text.h"
#include "core/net/irc_message.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// True also for an empty word; emptiness is checked separately where it matters.
bool oneWord(std::string_view word) {
    return word.find(' ') == std::string_view::npos;
}

// Checks each parameter against the offset where it starts in the line, the trailing one and the
// middle ones in different ways.
void checkParams(const IrcMessage& message, std::string_view line) {
    require(message.starts.size() == message.params.size(),
            "every parameter has its place in the line", line);
    std::size_t previous = 0;
    for (std::size_t i = 0; i < message.params.size(); ++i) {
        const std::string& param = message.params[i];
        const bool last = i + 1 == message.params.size();
        // Since previous is set one past the last start, each start must be strictly greater than
        // the one before; only the first may be 0.
        require(message.starts[i] >= previous, "the parameters come in the line's order", line);
        previous = message.starts[i] + 1;
        const std::string_view from = message.paramsFrom(i);
        // Only the last parameter can be trailing; the line from its place must then be a colon
        // followed by exactly the parameter.
        if (last && message.trailing) {
            require(from == ":" + param, "a trailing parameter is the line's end", line);
            continue;
        }
        require(!param.empty() && oneWord(param) && param.front() != ':',
                "a middle parameter is one word without a leading colon", line);
        require(from.starts_with(param), "a parameter is read where it stands", line);
        // For a middle parameter the text from it and the parameters from it must be the same
        // view.
        require(message.textFrom(i) == from, "the text of a middle parameter keeps it", line);
    }
    // rest() and text() are the same views taken from the second parameter on.
    require(message.rest() == message.paramsFrom(1) && message.text() == message.textFrom(1),
            "the rest and the text start at the second parameter", line);
}

// Checks the source and command, and splits the rules between a user's source and any other.
void checkSource(const IrcMessage& message, std::string_view line) {
    require(oneWord(message.source) && oneWord(message.command),
            "a message's source and command hold no blank", line);
    require(message.command == toUpperAscii(message.command), "a command is in upper case", line);
    // A source that is not a user, such as a server, must carry no user, host or user@host part.
    if (!message.fromUser()) {
        require(message.user.empty() && message.host.empty() && message.userHost().empty(),
                "only a user has an address", line);
        return;
    }
    const std::string& nick = message.nick;
    // The nick may not start with a colon or hold a NUL or '!', so it can stand as the target of a
    // reply.
    require(nick.front() != ':' && nick.find('\0') == std::string::npos &&
                nick.find('!') == std::string::npos,
            "a user's nick can be the target of an answer", line);
    require(message.source.starts_with(nick), "a user's nick starts the source", line);
    // The user@host and the lower-case nick are kept in lower case, so they compare without regard
    // to case.
    require(message.userHost() == toLowerAscii(message.userHost()) &&
                message.nickLower() == toLowerAscii(nick),
            "a user's nick and address compare in lower case", line);
    if (message.hasUserAddress())
        require(message.source.size() == nick.size() + 1 + message.userHost().size(),
                "a user's address follows the nick's \"!\"", line);
    else
        require(message.source == nick && message.source.find_first_of(".@") == std::string::npos,
                "a bare source is a nick when it cannot be a server", line);
}

}  // namespace

void fuzzServerLine(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const IrcMessage message = parseIrcMessage(line);
    // As with tags, message.line must be the input's own end, so parsing never invents text.
    require(line.ends_with(message.line), "the line after its tags is the line's end", line);
    checkSource(message, line);
    checkParams(message, line);
}

}  // namespace nalvo::fuzz
