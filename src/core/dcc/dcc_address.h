#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The dotted form of the 32-bit address number a DCC request carries ("3221225991" is
/// "192.0.2.7"); "-1" when the text is not a decimal number up to 4294967295. A textual IPv6
/// address, as IPv6 clients send it, is kept as it is ("::" reads as "0.0.0.0").
std::string numbertodotted(std::string_view number);
/// The decimal number text of a dotted IPv4 address; nothing when the text is not one.
std::optional<std::string> dottedtonumber(std::string_view dotted);

/// The first port from 1060 up that none of the used ports takes: where a DCC offer listens.
int pickdccport(const std::vector<int>& usedPorts);

}  // namespace nalvo
