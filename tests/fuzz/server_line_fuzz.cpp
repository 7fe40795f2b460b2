// A server line split both ways: the words keep every byte of the line and hold no blank.
#include <string>
#include <string_view>

#include "core/common/text.h"
#include "core/net/server_line.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

bool oneWord(std::string_view word) {
    return word.find(' ') == std::string_view::npos;
}

void checkServerShape(std::string_view line) {
    const auto shape = ServerLine::serverShape(line);
    if (!shape) return;
    require(oneWord(shape->prefix) && oneWord(shape->command) && oneWord(shape->target),
            "the first three words of a server line hold no blank", line);
    require(shape->prefix + ' ' + shape->command + ' ' + shape->target + ' ' + shape->rest == line,
            "a server line's words keep every byte", line);
    const bool colon = !shape->rest.empty() && shape->rest.front() == ':';
    require(shape->trailing == std::string_view(shape->rest).substr(colon ? 1 : 0),
            "the trailing text loses one colon only", line);
}

void checkUserShape(std::string_view line) {
    const auto shape = ServerLine::userShape(line);
    if (!shape) return;
    require(
        shape->nick.find('!') == std::string::npos && shape->nickLower == toLowerAscii(shape->nick),
        "a user line's nick ends at the first \"!\"", line);
    require(!shape->nick.empty() && shape->nick.front() != ':',
            "a user line's nick can be the target of an answer", line);
    require(oneWord(shape->nick) && oneWord(shape->userHost) && oneWord(shape->command) &&
                oneWord(shape->target),
            "a user line's nick, address, command and target hold no blank", line);
    require(shape->command == toUpperAscii(shape->command) &&
                shape->userHost == toLowerAscii(shape->userHost),
            "a user line's command is upper case and its address lower case", line);
    // Every word is taken from the line in order: its length adds up.
    const std::size_t words = 1 + shape->nick.size() + 1 + shape->userHost.size() + 1 +
                              shape->command.size() + 1 + shape->target.size();
    require(words <= line.size() + 1 && shape->text.size() <= line.size() - words + 1,
            "a user line's words come from the line", line);
}

}  // namespace

void fuzzServerLine(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    checkServerShape(line);
    checkUserShape(line);
}

}  // namespace nalvo::fuzz
