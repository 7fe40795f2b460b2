#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/line_sender.h"

namespace nalvo {

/// A tag the client adds to a line it sends ("+draft/reply=abc"); the value is raw text.
struct OutgoingTag {
    std::string key;
    std::string value;  ///< empty: the tag goes out as its key alone
};

/// How the last parameter goes out: after a colon only when it needs one, or always after a
/// colon, as the client sends text meant for people (messages, reasons, topics) and as
/// servers and bots have always seen it from this client.
enum class LastParam { AsNeeded, Text };

/// Builds one line for the server from its command, parameters and tags, without CR LF.
/// Tag values are escaped; the last parameter gets a colon only when it needs one (empty,
/// starting with a colon, or holding a blank) or when `last` says it is text. Nothing is
/// built when any part holds CR, LF or NUL, when the command or a tag key is empty or holds
/// a blank, when a parameter before the last is empty, starts with a colon or holds a blank,
/// or when a key holds "=" or ";". Length is not checked here: frameLine cuts what is too
/// long.
std::optional<std::string> buildMessage(std::string_view command,
                                        const std::vector<std::string>& params,
                                        const std::vector<OutgoingTag>& tags = {},
                                        LastParam last = LastParam::AsNeeded);

/// Builds the line (without tags) and hands it to the sender; false, with nothing sent, when
/// buildMessage refuses it.
bool sendMessage(LineSender& sender, std::string_view command,
                 const std::vector<std::string>& params, LastParam last = LastParam::AsNeeded);

/// A tag value with the escapes a tag needs: ";" "\:", blank "\s", "\" "\\", CR "\r", LF "\n".
std::string escapeTagValue(std::string_view value);

}  // namespace nalvo
