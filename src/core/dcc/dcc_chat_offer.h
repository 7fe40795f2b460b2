#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// Another user's "DCC CHAT chat <address> <port> [token]" request, read from the CTCP body.
struct DccChatOffer {
    std::string address;  ///< dotted IPv4 text
    std::uint16_t port = 0;
    /// The number a passive offer carries: port 0 with a token asks us to listen and offer
    /// back with the same token; a port with a token is the answer to our own passive offer.
    std::string token;
    /// Why the offer must not be taken up without asking the user (a port below 1024, the
    /// address 0); empty when there is no such reason.
    std::string risk;

    bool isPassive() const { return port == 0; }
};

/// The offer in a CTCP body that starts (in any case) with "dcc chat chat". Nothing when it
/// cannot be taken up: parts missing, an address that is no number up to 4294967295, a port
/// that is no number up to 65535, port 0 without a token. Reads only the bytes it is given.
std::optional<DccChatOffer> parseDccChatOffer(std::string_view body);

/// The longest token taken from a passive offer; tokens are plain decimal numbers.
inline constexpr std::size_t kMaxDccTokenLength = 20;

}  // namespace nalvo
