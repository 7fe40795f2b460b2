/*
 * Maps the exact lowercase name of a request kind to its RequestKind, for callers that receive the
 * kind as text.
 */
#include "core/commands/tinquiryitem.h"

#include <array>
#include <utility>

namespace nalvo {

std::optional<RequestKind> requestKindNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, RequestKind>, 8> kNames = {{
        {"whois", RequestKind::Whois},
        {"version", RequestKind::Version},
        {"time", RequestKind::Time},
        {"ping", RequestKind::Ping},
        {"names", RequestKind::Names},
        {"dnsuserhost", RequestKind::DnsUserhost},
        {"dns", RequestKind::Dns},
        {"banlist", RequestKind::Banlist},
    }};
    // A linear, case-sensitive scan; "dns" and "dnsuserhost" are compared whole, so neither
    // matches the other.
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

}  // namespace nalvo
