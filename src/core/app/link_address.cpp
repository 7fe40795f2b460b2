/*
 * Turns clicked text into an address the client may open. linkAddressIn cuts the address out of a
 * word, normaliseAddress gives it a lower-case scheme and slashes, and linkSchemeOf decides from
 * that normalised form whether it opens in the browser, in the client, or not at all.
 */
#include "core/app/link_address.h"

#include <algorithm>
#include <cctype>

#include "core/common/text.h"

namespace nalvo {
namespace {

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-';
}

bool isSchemeName(std::string_view text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) return false;
    // No dots: "example.net:8080/page" is a host with a port, not a scheme.
    return std::all_of(text.begin(), text.end(), isSchemeChar);
}

}  // namespace

std::string linkAddressIn(std::string_view word) {
    word = trimBlanks(word);
    const std::size_t marker = word.find("://");
    // With no "://", or with one at the very start and no scheme before it, the trimmed word is
    // the answer.
    if (marker == std::string_view::npos || marker == 0) return std::string(word);
    std::size_t start = marker;
    while (start > 0 && isSchemeChar(word[start - 1]))
        --start;
    if (start == 0) return std::string(word);
    // The text was wrapped: what closes the wrapping is no part of the address.
    word.remove_prefix(start);
    while (!word.empty() &&
           std::string_view(")]>\"',.!?").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    return std::string(word);
}

std::string normaliseAddress(std::string_view address) {
    address = trimBlanks(address);
    std::string scheme = "http:";
    const std::size_t colon = address.find(':');
    if (colon != std::string_view::npos && isSchemeName(address.substr(0, colon))) {
        scheme = toLowerAscii(address.substr(0, colon + 1));
        address.remove_prefix(colon + 1);
    }
    std::string slashes = "//";
    if (address.starts_with("///")) {
        slashes = "///";
        address.remove_prefix(3);
    } else if (address.starts_with("//")) {
        address.remove_prefix(2);
    }
    std::string result = scheme + slashes + std::string(address);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

LinkScheme linkSchemeOf(std::string_view normalised) {
    for (const char c : normalised) {
        const auto byte = static_cast<unsigned char>(c);
        // Any byte up to and including the space, and DEL, refuses the address before its scheme
        // is looked at.
        if (byte <= ' ' || byte == 0x7f) return LinkScheme::Refused;
    }
    // Without a colon, find gives npos and the whole text is compared as the scheme, so only text
    // that is exactly one of the names below gets through.
    const std::string_view scheme = normalised.substr(0, normalised.find(':'));
    if (scheme == "http" || scheme == "https" || scheme == "ftp") return LinkScheme::Web;
    if (scheme == "irc" || scheme == "ircs") return LinkScheme::Irc;
    return LinkScheme::Refused;
}

}  // namespace nalvo
