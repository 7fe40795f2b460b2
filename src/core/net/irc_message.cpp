#include "core/net/irc_message.h"

#include "core/common/text.h"

namespace nalvo {

namespace {

constexpr std::size_t kUsualParams = 4;

void skipBlanks(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

std::string_view nextWord(std::string_view& text) {
    skipBlanks(text);
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    return word;
}

// "a=1;+b;c=x\sy": empty tags and tags without a key are skipped.
void readTags(std::string_view tags, std::vector<MessageTag>& out) {
    while (!tags.empty()) {
        const std::size_t end = tags.find(';');
        const std::string_view tag = tags.substr(0, end);
        tags = end == std::string_view::npos ? std::string_view() : tags.substr(end + 1);
        const std::size_t equals = tag.find('=');
        if (tag.empty() || equals == 0) continue;
        MessageTag& parsed = out.emplace_back();
        parsed.key = std::string(tag.substr(0, equals));
        if (equals != std::string_view::npos)
            parsed.value = unescapeTagValue(tag.substr(equals + 1));
    }
}

void readSource(IrcMessage& message) {
    const std::string_view source = message.source;
    const std::size_t bang = source.find('!');
    std::string_view nick = source.substr(0, bang);
    // A bare source names a user unless it names a server: no nick holds a dot.
    if (bang == std::string_view::npos && nick.find_first_of(".@") != std::string_view::npos)
        return;
    // Answers name the nick as a middle parameter: an empty one or one starting with a colon
    // would turn the answer's text into something else, and one holding a NUL cannot be sent.
    if (nick.empty() || nick.front() == ':' || nick.find('\0') != std::string_view::npos) return;
    message.nick = std::string(nick);
    if (bang == std::string_view::npos) return;
    const std::string_view address = source.substr(bang + 1);
    const std::size_t at = address.find('@');
    message.user = std::string(address.substr(0, at));
    if (at != std::string_view::npos) message.host = std::string(address.substr(at + 1));
}

}  // namespace

const std::string& IrcMessage::param(std::size_t index) const {
    static const std::string kNone;
    return index < params.size() ? params[index] : kNone;
}

const std::string* IrcMessage::tag(std::string_view key) const {
    // A key given twice means its last value.
    for (auto it = tags.rbegin(); it != tags.rend(); ++it)
        if (it->key == key) return &it->value;
    return nullptr;
}

std::string IrcMessage::nickLower() const {
    return toLowerAscii(nick);
}

std::string IrcMessage::userHost() const {
    if (nick.empty()) return {};
    const std::size_t bang = source.find('!');
    return bang == std::string::npos ? std::string() : toLowerAscii(source.substr(bang + 1));
}

std::string_view IrcMessage::paramsFrom(std::size_t index) const {
    if (index >= starts.size()) return {};
    return std::string_view(line).substr(starts[index]);
}

std::string_view IrcMessage::textFrom(std::size_t index) const {
    std::string_view text = paramsFrom(index);
    if (!text.empty() && text.front() == ':') text.remove_prefix(1);
    return text;
}

IrcMessage parseIrcMessage(std::string_view received) {
    IrcMessage message;
    std::string_view rest = received;
    if (!rest.empty() && rest.front() == '@') {
        const std::string_view tags = nextWord(rest);
        readTags(tags.substr(1), message.tags);
        skipBlanks(rest);
    }
    message.line = std::string(rest);
    // The words below are read from the message's own copy, so each start is its offset.
    rest = message.line;
    skipBlanks(rest);
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        message.source = std::string(nextWord(rest));
        readSource(message);
    }
    message.command = toUpperAscii(nextWord(rest));
    // Most lines hold a handful of parameters: one allocation each for them and their places.
    if (!rest.empty()) {
        message.params.reserve(kUsualParams);
        message.starts.reserve(kUsualParams);
    }
    for (;;) {
        skipBlanks(rest);
        if (rest.empty()) break;
        message.starts.push_back(static_cast<std::size_t>(rest.data() - message.line.data()));
        if (rest.front() == ':') {
            message.params.emplace_back(rest.substr(1));
            message.trailing = true;
            break;
        }
        message.params.emplace_back(nextWord(rest));
    }
    return message;
}

}  // namespace nalvo
