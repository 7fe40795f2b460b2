#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The three file requests of DCC that carry a file name, a port and a number.
enum class DccRequestKind { Send, Resume, Accept };

/// One "DCC SEND", "DCC RESUME" or "DCC ACCEPT" text, split into its words but not judged:
/// numbers stay text so that the caller decides what an odd value means.
struct DccRequest {
    DccRequestKind kind = DccRequestKind::Send;
    /// The file name as offered, without the quotes of the quoted form.
    std::string fileName;
    /// Whether the name came in double quotes (it may then hold blanks).
    bool quoted = false;
    /// The address number (SEND only).
    std::string address;
    std::string port;
    /// The size (SEND) or the position (RESUME, ACCEPT).
    std::string number;
    /// The token of a passive offer (port 0), empty when there is none.
    std::string token;
};

/// Splits the body of a CTCP request ("DCC SEND name address port size [token]",
/// "DCC RESUME name port position [token]", "DCC ACCEPT name port position [token]"; the
/// words DCC and the kind in any case). Nothing when the text is none of these or a part is
/// missing (an unterminated quote, a missing blank). Never reads past its input.
std::optional<DccRequest> parseDccRequest(std::string_view body);

/// A decimal number of at most 20 digits that fits 64 bits; nothing for any other text.
std::optional<std::uint64_t> parseDccNumber(std::string_view text);

}  // namespace nalvo
