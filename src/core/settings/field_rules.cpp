/*
 * Editor checks for server-list and identity fields, each returning a refusal reason or an empty
 * string, so callers test the result with empty(). cleanNodeText is the exception: it rewrites a
 * node text instead of refusing it. The other checks build on lengthProblem, and the server checks
 * add the address and port helpers for syntax, checking length before syntax.
 */
#include "core/settings/field_rules.h"

#include <algorithm>

#include "core/common/server_address.h"
#include "core/common/text.h"
#include "core/common/utf8_cut.h"
#include "core/settings/server_record.h"

namespace nalvo {

std::string cleanNodeText(std::string_view typed) {
    std::string text;
    text.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(typed[i]);
        // C1 controls (U+0080 to U+009F) are two bytes in UTF-8.
        const bool c1 = byte == 0xC2 && i + 1 < typed.size() &&
                        static_cast<unsigned char>(typed[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(typed[i + 1]) <= 0x9F;
        // Bytes below 0x20 and DEL, and each two-byte C1 sequence, become one blank each; skipping
        // the second byte keeps one blank per C1 character, so "a\xC2\x85b" gives "a b".
        if (byte < 0x20 || byte == 0x7F || c1) {
            text += ' ';
            if (c1) ++i;
        } else {
            text += typed[i];
        }
    }
    std::string_view kept = trimBlanks(text);
    // Leading '%' and '$' are stripped one at a time with blanks re-trimmed in between, so "% $
    // name" ends as "name".
    while (!kept.empty() && (kept.front() == '%' || kept.front() == '$'))
        kept = trimBlanks(kept.substr(1));
    std::string out(kept);
    // The search resumes at the same offset after the erase, so a run of blanks is removed one by
    // one: "HOST:  a" becomes "HOST:a".
    for (std::size_t at = out.find("HOST: "); at != std::string::npos; at = out.find("HOST: ", at))
        out.erase(at + 5, 1);
    return out;
}

std::string lengthProblem(std::string_view text, std::size_t limit) {
    // The limit is inclusive: a 30-character nick passes kNick.
    if (utf8Characters(text) <= limit) return {};
    return "longer than " + std::to_string(limit) + " characters";
}

std::string nicknameProblem(std::string_view nick) {
    if (nick.empty()) return "empty";
    // The list is stored comma-separated, and a nickname goes into lines as it is.
    const bool unusable = std::any_of(nick.begin(), nick.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Every byte up to and including the space, DEL and the comma is refused; bytes above 0x7F
        // (UTF-8 characters) pass.
        return byte <= ' ' || byte == 0x7f || c == ',';
    });
    if (unusable) return "holds a blank, comma or control character";
    return lengthProblem(nick, IdentityFieldLimits::kNick);
}

std::string serverAddressProblem(std::string_view address) {
    if (address.empty()) return "no address";
    if (std::string tooLong =
            lengthProblem(address, static_cast<std::size_t>(ServerFieldLimits::kAddress));
        !tooLong.empty())
        return tooLong;
    if (!isHostName(address) && !isIpv6Literal(address)) return "not a host name or address";
    return {};
}

std::string portListProblem(std::string_view ports) {
    // The entries are read first, so a list with no entries reports "no port" before the length
    // and syntax checks.
    const std::vector<std::string_view> entries = portListEntries(ports);
    if (entries.empty()) return "no port";
    if (std::string tooLong =
            lengthProblem(ports, static_cast<std::size_t>(ServerFieldLimits::kPorts));
        !tooLong.empty())
        return tooLong;
    if (!isValidPortList(ports)) return "not a list of ports";
    // Once the whole list's syntax passes, each entry is checked: a bare "+" has no port, and an
    // entry readPortEntry refuses is reported as out of range.
    for (const std::string_view entry : entries) {
        if (entry == "+") return "\"+\" without a port";
        if (!readPortEntry(entry)) return "port outside 1 to 65535";
    }
    return {};
}

}  // namespace nalvo
