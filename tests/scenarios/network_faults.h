#pragma once

#include <string>
#include <string_view>

#include "fakes/fake_stream_socket.h"

namespace nalvo::test {

/// How the fault tables break a connection: the peer closes (a cut), or the connection
/// breaks under the client (a reset).
enum class Fault { Cut, Reset };
inline constexpr Fault kFaults[] = {Fault::Cut, Fault::Reset};

/// "cut at byte 12 of 300", for the trace of a table row.
inline std::string faultAt(Fault fault, std::size_t at, std::size_t size) {
    return (fault == Fault::Cut ? "cut at byte " : "reset at byte ") + std::to_string(at) + " of " +
           std::to_string(size);
}

/// The peer sends the first `at` bytes of bytes, then the connection breaks as fault says.
inline void breakAfter(FakeStreamSocket& peer, std::string_view bytes, std::size_t at,
                       Fault fault) {
    if (fault == Fault::Cut) {
        peer.feed(bytes.substr(0, at));
        peer.closeFromPeer();
    } else {
        peer.resetFromPeer(bytes.substr(0, at));
    }
}

}  // namespace nalvo::test
