// Capability negotiation and SASL against a server saying anything: what the client answers
// is always a single line the server takes, however the CAP, AUTHENTICATE and SASL numeric
// lines are made. Each input line is one server line; the first byte picks the login.
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text.h"
#include "core/net/cap_negotiation.h"
#include "core/net/irc_message.h"
#include "core/net/line_framing.h"
#include "core/net/socket_timeouts.h"
#include "fakes/fake_crypto.h"
#include "fakes/fake_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzCapSession(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return;
    const char pick = input.front();
    input.remove_prefix(1);
    static const SaslAccount kLogins[] = {{},
                                          {"PLAIN", "alpha", "secret", false},
                                          {"EXTERNAL", "", "", true},
                                          {"SCRAM-SHA-256", "al=,pha", "pencil", false}};
    const SaslAccount& login = kLogins[static_cast<unsigned char>(pick) % 4];

    test::FakeTime time;
    test::FakeCrypto crypto;
    SocketTimeouts timeouts(time);
    std::vector<std::string> sent;
    bool aborted = false;
    CapNegotiation cap({[&](const std::string& line) { sent.push_back(line); },
                        [](const std::string&) {}, [&] { aborted = true; }, timeouts, &crypto});
    cap.begin(login);
    while (!input.empty() && !aborted) {
        const std::string_view line = takeTextLine(input);
        if (line.empty()) continue;
        cap.handle(parseIrcMessage(line));
    }
    time.advanceSeconds(CapNegotiation::kAnswerSeconds * 3);
    for (const std::string& line : sent) {
        require(line.size() <= kMaxLineBytes, "an answer fits in one line", line);
        require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos,
                "an answer carries no line break", line);
    }
}

}  // namespace nalvo::fuzz
