// A server line's tags, the general split of the line after them, and the server's time.
#include <string>
#include <string_view>

#include "core/net/irc_message.h"
#include "core/net/message_tags.h"
#include "core/net/server_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzMessageTags(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const TaggedLine tagged = splitMessageTags(line);
    require(line.ends_with(tagged.line), "the line after its tags is the line's end", line);
    for (const MessageTag& tag : tagged.tags) {
        require(!tag.key.empty() && tag.key.find_first_of(" ;=") == std::string::npos,
                "a tag's key is one word without separators", line);
        require(tag.value.size() <= line.size(), "a tag's value comes from the line", line);
        if (tag.key == "time")
            if (const auto millis = parseServerTime(tag.value))
                require(*millis >= 0 && *millis < 253402300800000,
                        "a server time lies in years 1970 to 9999", tag.value);
    }
    const IrcMessage message = parseIrcMessage(tagged.line);
    require(message.command.find(' ') == std::string::npos &&
                message.source.find(' ') == std::string::npos,
            "a message's source and command hold no blank", line);
    std::size_t total = message.source.size() + message.command.size();
    for (const std::string& param : message.params)
        total += param.size();
    require(total <= tagged.line.size(), "a message's words come from the line", line);
    for (std::size_t i = 0; i + 1 < message.params.size(); ++i)
        require(!message.params[i].empty() && message.params[i].find(' ') == std::string::npos,
                "a middle parameter is one word", line);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto millis = parseServerTime(text))
        require(*millis >= 0, "a server time is not before 1970", text);
}

}  // namespace nalvo::fuzz
