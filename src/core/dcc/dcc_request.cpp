#include "core/dcc/dcc_request.h"

#include <charconv>

#include "core/common/text.h"

namespace nalvo {

namespace {

// Takes the word up to the next blank off the front of text; nothing when there is no blank.
std::optional<std::string_view> takeWord(std::string_view& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const std::string_view word = text.substr(0, blank);
    text.remove_prefix(blank + 1);
    return word;
}

// The file name: in double quotes (blanks allowed) or up to the first blank. The quote must
// be closed and followed by a blank.
std::optional<std::string_view> takeName(std::string_view& text, bool& quoted) {
    quoted = text.starts_with('"');
    if (!quoted) return takeWord(text);
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ' ')
        return std::nullopt;
    const std::string_view name = text.substr(1, close - 1);
    text.remove_prefix(close + 2);
    return name;
}

}  // namespace

std::optional<DccRequest> parseDccRequest(std::string_view body) {
    DccRequest request;
    std::string_view text = body;
    const std::optional<std::string_view> dcc = takeWord(text);
    if (!dcc || !equalsNoCase(*dcc, "dcc")) return std::nullopt;
    const std::optional<std::string_view> kind = takeWord(text);
    if (!kind) return std::nullopt;
    if (equalsNoCase(*kind, "send"))
        request.kind = DccRequestKind::Send;
    else if (equalsNoCase(*kind, "resume"))
        request.kind = DccRequestKind::Resume;
    else if (equalsNoCase(*kind, "accept"))
        request.kind = DccRequestKind::Accept;
    else
        return std::nullopt;

    const std::optional<std::string_view> name = takeName(text, request.quoted);
    if (!name) return std::nullopt;
    request.fileName = std::string(*name);
    if (request.kind == DccRequestKind::Send) {
        const std::optional<std::string_view> address = takeWord(text);
        if (!address) return std::nullopt;
        request.address = std::string(*address);
    }
    const std::optional<std::string_view> port = takeWord(text);
    if (!port) return std::nullopt;
    request.port = std::string(*port);

    // The rest is the number, and after a blank the token of a passive offer.
    const std::string_view rest = trimBlanks(text);
    const std::size_t blank = rest.find(' ');
    request.number = std::string(trimBlanks(rest.substr(0, blank)));
    if (blank != std::string_view::npos) {
        const std::string_view after = trimBlanks(rest.substr(blank + 1));
        request.token = std::string(after.substr(0, after.find(' ')));
    }
    if (request.number.empty()) return std::nullopt;
    return request;
}

std::optional<std::uint64_t> parseDccNumber(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace nalvo
