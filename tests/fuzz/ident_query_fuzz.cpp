// The ident responder's peer, in pieces, from anyone who can reach the port: every answer
// is one protocol line, and a peer that never ends its query is cut off.
#include <string>
#include <string_view>

#include "core/chat/status_line.h"
#include "core/net/ident_responder.h"
#include "core/net/raw_console.h"
#include "core/settings/settings.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzIdentQuery(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    test::FakeTime time;
    test::FakeSocketFactory sockets;
    StatusLine status;
    RawConsole raw(time, status, "/nonexistent");
    Settings settings = defaultSettings("/nonexistent");
    settings.user.identd = " alpha ";
    IdentResponder ident({sockets, status, settings});
    const IdentResponder::Waiter login{
        .network = kFirstNetwork, .ports = {.local = 50000, .remote = 6667}, .raw = &raw};
    const IdentResponder::Waiter otherLogin{
        .network = kFirstNetwork + 1, .ports = {.local = 50001, .remote = 6697}, .raw = &raw};
    ident.open(login);

    SentLineChecker sent;
    test::FakeStreamSocket* peer = nullptr;
    std::size_t unended = 0;  // bytes the peer sent without a line end
    while (!input.empty()) {
        const std::uint8_t op = input.byte();
        switch (op % 4) {
            case 0:  // a peer connects (beyond one per waiting network, it replaces the oldest)
                if (test::FakeListener* listener = sockets.lastListener();
                    listener && listener->isListening()) {
                    const std::size_t index = sockets.streamCount();
                    listener->acceptPeer("192.0.2.7", 40113);
                    peer = sockets.stream(index);
                    unended = 0;
                }
                break;
            case 1:
            case 2:
                if (sockets.holds(peer)) {
                    const std::string_view bytes = input.take(input.byte());
                    unended = bytes.find_first_of("\r\n") == std::string_view::npos
                                  ? unended + bytes.size()
                                  : 0;
                    peer->feed(bytes);
                    require(unended <= IdentResponder::kMaxQuery || !sockets.holds(peer),
                            "a peer that never ends its query is cut off");
                }
                break;
            default:
                if (sockets.holds(peer)) peer->closeFromPeer();
                break;
        }
        sent.check(sockets);
        // The next login listens again, sometimes with another network's beside it.
        if (!ident.isListening() && input.number(4) == 0) {
            ident.open(login);
            if (input.flag()) ident.open(otherLogin);
        }
    }
    for (std::size_t i = 0; i < sockets.streamCount(); ++i)
        require(sockets.writtenBy(i).size() <= 512, "one answer per query, one line long",
                sockets.writtenBy(i));
}

}  // namespace nalvo::fuzz
