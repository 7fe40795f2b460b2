#include "core/net/outgoing_message.h"

namespace nalvo {

namespace {

bool breaksLine(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool isWord(std::string_view text) {
    return !text.empty() && text.find(' ') == std::string_view::npos && !breaksLine(text);
}

bool isMiddleParam(std::string_view param) {
    return isWord(param) && param.front() != ':';
}

}  // namespace

std::string escapeTagValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        switch (c) {
            case ';':
                out += "\\:";
                break;
            case ' ':
                out += "\\s";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> buildMessage(std::string_view command,
                                        const std::vector<std::string>& params,
                                        const std::vector<OutgoingTag>& tags, LastParam last) {
    if (!isWord(command) || command.front() == ':' || command.front() == '@') return std::nullopt;
    std::string line;
    for (const OutgoingTag& tag : tags) {
        if (!isWord(tag.key) || tag.key.find_first_of("=;") != std::string::npos)
            return std::nullopt;
        // A NUL cannot be escaped, and a value is never allowed to end the line.
        if (tag.value.find('\0') != std::string::npos) return std::nullopt;
        line += line.empty() ? '@' : ';';
        line += tag.key;
        if (!tag.value.empty()) line += '=' + escapeTagValue(tag.value);
    }
    if (!line.empty()) line += ' ';
    line += command;
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string& param = params[i];
        if (i + 1 < params.size()) {
            if (!isMiddleParam(param)) return std::nullopt;
            line += ' ' + param;
            continue;
        }
        if (breaksLine(param)) return std::nullopt;
        line += isMiddleParam(param) && last == LastParam::AsNeeded ? " " : " :";
        line += param;
    }
    return line;
}

bool sendMessage(LineSender& sender, std::string_view command,
                 const std::vector<std::string>& params, LastParam last) {
    const std::optional<std::string> line = buildMessage(command, params, {}, last);
    if (line) sender.SendLine(*line);
    return line.has_value();
}

}  // namespace nalvo
