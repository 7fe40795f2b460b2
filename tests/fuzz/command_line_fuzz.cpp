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
    // The addresses taken are the ones given, in order; an address not taken can only be the
    // program folder's name.
    std::size_t next = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<IrcUrl> url = parseIrcUrl(args[i]);
        if (!url) continue;
        const bool folderName = i > 0 && args[i - 1] == "--home";
        const bool taken = next < line.urls.size() && url->host == line.urls[next].host &&
                           url->port == line.urls[next].port &&
                           url->channel == line.urls[next].channel;
        if (taken && !folderName) ++next;
        require(taken || folderName, "an address given is taken");
    }
    require(next == line.urls.size(), "every address taken is one given");
}

}  // namespace nalvo::fuzz
