#include "core/net/message_tags.h"

namespace nalvo {

const std::string* TaggedLine::find(std::string_view key) const {
    // A key given twice means its last value.
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag)
        if (tag->key == key) return &tag->value;
    return nullptr;
}

std::string unescapeTagValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size()) break;
        switch (value[i]) {
            case ':':
                out += ';';
                break;
            case 's':
                out += ' ';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                out += value[i];
        }
    }
    return out;
}

TaggedLine splitMessageTags(std::string_view line) {
    TaggedLine tagged;
    if (line.empty() || line.front() != '@') {
        tagged.line = std::string(line);
        return tagged;
    }
    const std::size_t blank = line.find(' ');
    std::string_view tags = line.substr(1, blank == std::string_view::npos ? blank : blank - 1);
    std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    tagged.line = std::string(rest);
    while (!tags.empty()) {
        const std::size_t end = tags.find(';');
        const std::string_view tag = tags.substr(0, end);
        tags = end == std::string_view::npos ? std::string_view() : tags.substr(end + 1);
        if (tag.empty()) continue;
        const std::size_t equals = tag.find('=');
        MessageTag parsed;
        parsed.key = std::string(tag.substr(0, equals));
        if (parsed.key.empty()) continue;
        if (equals != std::string_view::npos)
            parsed.value = unescapeTagValue(tag.substr(equals + 1));
        tagged.tags.push_back(std::move(parsed));
    }
    return tagged;
}

}  // namespace nalvo
