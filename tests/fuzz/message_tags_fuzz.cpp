// A server line's tags and the server's time.
#include <string>
#include <string_view>

#include "core/net/irc_message.h"
#include "core/net/server_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzMessageTags(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const IrcMessage message = parseIrcMessage(line);
    // parseIrcMessage keeps in message.line the part after the tags, and it must be a suffix of
    // the input, so tags are only ever cut from the front of the line.
    require(line.ends_with(message.line), "the line after its tags is the line's end", line);
    for (const MessageTag& tag : message.tags) {
        require(!tag.key.empty() && tag.key.find_first_of(" ;=") == std::string::npos,
                "a tag's key is one word without separators", line);
        require(tag.value.size() <= line.size(), "a tag's value comes from the line", line);
        // Only a tag keyed "time" is read as a server time, and only a value parseServerTime
        // accepts has its range checked against the bounds the message names.
        if (tag.key == "time")
            if (const auto millis = parseServerTime(tag.value))
                require(*millis >= 0 && *millis < 253402300800000,
                        "a server time lies in years 1970 to 9999", tag.value);
    }
    // The whole raw line, tags and all, is also tried as a server time, so any text reaches
    // parseServerTime; whatever it accepts must not be negative.
    if (const auto millis = parseServerTime(line))
        require(*millis >= 0, "a server time is not before 1970", line);
}

}  // namespace nalvo::fuzz
