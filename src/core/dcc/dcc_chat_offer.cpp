#include "core/dcc/dcc_chat_offer.h"

#include <charconv>

#include "core/common/text.h"
#include "core/dcc/dcc_address.h"

namespace nalvo {

namespace {

constexpr std::string_view kHead = "dcc chat chat ";
constexpr std::uint64_t kMaxPort = 65535;
constexpr std::uint16_t kFirstUnprivilegedPort = 1024;

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::uint16_t> portNumber(std::string_view text) {
    if (!allDigits(text)) return std::nullopt;
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size() || value > kMaxPort)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// The first blank-separated word of text, and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    text = trimBlanks(text);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return {text, {}};
    return {text.substr(0, blank), trimBlanks(text.substr(blank + 1))};
}

}  // namespace

std::optional<DccChatOffer> parseDccChatOffer(std::string_view body) {
    if (body.size() < kHead.size() || !equalsNoCase(body.substr(0, kHead.size()), kHead))
        return std::nullopt;
    const std::string_view text = body.substr(kHead.size());
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;

    DccChatOffer offer;
    offer.address = numbertodotted(text.substr(0, blank));
    if (offer.address == "-1") return std::nullopt;
    const auto [portText, rest] = firstWord(text.substr(blank + 1));
    const std::optional<std::uint16_t> port = portNumber(portText);
    if (!port) return std::nullopt;
    offer.port = *port;
    const std::string_view token = firstWord(rest).first;
    // The token is echoed back in our answer: only a plain number may travel that way.
    if (allDigits(token) && token.size() <= kMaxDccTokenLength) offer.token = std::string(token);
    if (offer.isPassive()) {
        if (offer.token.empty()) return std::nullopt;  // nowhere to connect and nothing to answer
        return offer;
    }
    if (offer.address == "0.0.0.0")
        offer.risk = "It names the address 0, which leads to your own computer.";
    else if (offer.port < kFirstUnprivilegedPort)
        offer.risk = "It names port " + std::to_string(offer.port) +
                     ", below 1024: such ports belong to a computer's services, not to chats.";
    return offer;
}

}  // namespace nalvo
