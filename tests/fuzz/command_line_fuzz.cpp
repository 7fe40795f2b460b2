// The program's arguments (here separated by NUL bytes, as the kernel passes them).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/command_line.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzCommandLine(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        args.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    const CommandLine line = parseCommandLine(args);
    if (!line.error.empty()) return;
    require(!line.home || !line.home->empty(), "a program folder given is never empty");
    // The addresses taken are the arguments that are addresses, in order, but for the folder
    // named after "--home" (which may itself look like an address, or like "--home").
    std::vector<IrcUrl> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home") {
            ++i;
            continue;
        }
        if (const std::optional<IrcUrl> url = parseIrcUrl(args[i])) given.push_back(*url);
    }
    require(given.size() == line.urls.size(), "every address given is taken, and only those");
    for (std::size_t i = 0; i < given.size() && i < line.urls.size(); ++i)
        require(given[i].host == line.urls[i].host && given[i].port == line.urls[i].port &&
                    given[i].channel == line.urls[i].channel,
                "the addresses are taken in order");
}

}  // namespace nalvo::fuzz
