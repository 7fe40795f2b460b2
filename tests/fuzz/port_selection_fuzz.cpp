// The port of a connect attempt chosen from a server's port list and the last attempt.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/port_selection.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzPortSelection(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // Five fields in turn: the port list, the host, the previous host, a TLS flag and the stored
    // port as text.
    const std::string_view list = input.line();
    const std::string_view host = input.line();
    const std::string_view previousHost = input.line();
    const bool storedTls = input.flag();
    const std::string_view stored = input.line();
    int storedPort = 0;
    // The result of from_chars is ignored; storedPort keeps 0 when the text does not start with a
    // number.
    std::from_chars(stored.data(), stored.data() + stored.size(), storedPort);

    for (const std::string_view entry : portListEntries(list))
        require(!entry.empty() && entry.find(',') == std::string_view::npos,
                "port list entries are whole and never empty", list);

    const PortChoice choice = choosePort(list, host, previousHost, storedPort, storedTls);
    // A refused choice ends the run; the checks below hold only for a port actually chosen.
    if (!choice.valid) return;
    require(isValidPortList(list), "only a valid list gives a port", list);
    require(choice.port >= 1 && choice.port <= 65535, "a chosen port is 1 to 65535", list);
    // The port is one of the list's, or the one the last login worked on.
    bool listed = storedPort == choice.port + kLoggedInPortMarker;
    for (std::string_view entry : portListEntries(list)) {
        // A leading '+' marks a TLS entry; a listed port matches only when its number and its TLS
        // flag both equal the choice.
        const bool tls = entry.starts_with('+');
        if (tls) entry.remove_prefix(1);
        int port = -1;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), port);
        // An entry with anything after its digits does not match, since the parse must end exactly
        // at the entry's end.
        if (error == std::errc() && end == entry.data() + entry.size() && port == choice.port &&
            tls == choice.tls)
            listed = true;
    }
    require(listed, "a chosen port comes from the list or the last login", list);
}

}  // namespace nalvo::fuzz
