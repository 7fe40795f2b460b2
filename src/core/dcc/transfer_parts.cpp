#include "core/dcc/transfer_parts.h"

#include <cstdint>

#include "core/common/delimiters.h"
#include "core/dcc/byte_units.h"
#include "core/dcc/dcc_address.h"
#include "core/ports/socket.h"

namespace nalvo {

std::unique_ptr<Listener> listenForDcc(SocketFactory& sockets, std::vector<int> taken, int& port) {
    for (int attempt = 0; attempt < kListenAttempts; ++attempt) {
        port = pickdccport(taken);
        std::unique_ptr<Listener> listener = sockets.createListener();
        SocketError error;
        if (listener->listen(kDccListenAddress, static_cast<std::uint16_t>(port), error))
            return listener;
        taken.push_back(port);
    }
    return nullptr;
}

std::string percentText(std::uint64_t done, std::uint64_t total) {
    if (total == 0 || done >= total) return "100%";
    const std::uint64_t percent =
        done <= UINT64_MAX / 100
            ? done * 100 / total
            : static_cast<std::uint64_t>(static_cast<long double>(done) * 100 / total);
    return std::to_string(percent) + "%";
}

double kilobytesPerSecond(std::uint64_t bytes, std::int64_t elapsedMs) {
    if (elapsedMs <= 0) elapsedMs = 1;
    return static_cast<double>(bytes) / (static_cast<double>(elapsedMs) / 1000.0) * 0.001;
}

// Cut to a few characters, the number read 100 times too small ("3401" for 340 MB/s): the
// unit goes with it.
std::string rateText(std::uint64_t bytes, std::int64_t elapsedMs) {
    return readableRate(kilobytesPerSecond(bytes, elapsedMs));
}

std::string acknowledgement(std::uint64_t position) {
    const auto low = static_cast<std::uint32_t>(position);
    std::string bytes(4, '\0');
    bytes[0] = static_cast<char>(low >> 24);
    bytes[1] = static_cast<char>((low >> 16) & 0xFF);
    bytes[2] = static_cast<char>((low >> 8) & 0xFF);
    bytes[3] = static_cast<char>(low & 0xFF);
    return bytes;
}

std::string ctcp(const std::string& text) {
    return kCtcp + text + kCtcp;
}

}  // namespace nalvo
