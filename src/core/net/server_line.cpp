#include "core/net/server_line.h"

namespace nalvo {

namespace {
std::string dropOneColon(std::string_view text) {
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    return std::string(text);
}
}  // namespace

std::optional<ServerShape> ServerLine::serverShape(std::string_view line) {
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::size_t third = line.find(' ', second + 1);
    if (third == std::string_view::npos) return std::nullopt;
    ServerShape shape;
    shape.prefix = std::string(line.substr(0, first));
    shape.command = std::string(line.substr(first + 1, second - first - 1));
    shape.target = std::string(line.substr(second + 1, third - second - 1));
    shape.rest = std::string(line.substr(third + 1));
    shape.trailing = dropOneColon(shape.rest);
    return shape;
}

std::optional<UserShape> ServerLine::userShape(std::string_view line) {
    if (line.empty() || line.front() != ':') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    std::size_t bang = line.find('!');
    // The address is the line's first word: a "!" further on belongs to the text of a line.
    if (bang > blank) {
        // A bare source is a user's nick ("nick PRIVMSG ..."), unless it names a server: no
        // nick holds a dot. The user and host are then unknown.
        const std::string_view source = line.substr(0, blank);
        if (source.find('.') != std::string_view::npos ||
            source.find('@') != std::string_view::npos)
            return std::nullopt;
        bang = blank;
    }
    UserShape shape;
    shape.nick = std::string(line.substr(0, bang));
    // Answers name the nick as a middle parameter: an empty one or one starting with a colon
    // would turn the answer's text into something else, and one holding a NUL cannot be sent.
    if (shape.nick.empty() || shape.nick.front() == ':' ||
        shape.nick.find('\0') != std::string::npos)
        return std::nullopt;
    shape.nickLower = toLowerAscii(shape.nick);
    if (bang == blank) {
        line.remove_prefix(blank + 1);
    } else {
        line.remove_prefix(bang + 1);
        const std::size_t afterUser = line.find(' ');
        if (afterUser == std::string_view::npos) return std::nullopt;
        shape.userHost = toLowerAscii(line.substr(0, afterUser));
        line.remove_prefix(afterUser + 1);
    }

    const std::size_t afterCommand = line.find(' ');
    if (afterCommand == std::string_view::npos) return std::nullopt;
    shape.command = toUpperAscii(line.substr(0, afterCommand));
    line.remove_prefix(afterCommand + 1);

    const std::size_t afterTarget = line.find(' ');
    if (afterTarget == std::string_view::npos) {
        shape.target = dropOneColon(line);
        return shape;
    }
    shape.target = std::string(line.substr(0, afterTarget));
    shape.text = dropOneColon(line.substr(afterTarget + 1));
    return shape;
}

}  // namespace nalvo
