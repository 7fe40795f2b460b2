#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// A server line (tags already taken off) split the general way: source, command and
/// parameters, the last one possibly introduced by a colon. Used where the line's words are
/// read by position (capability negotiation, SASL, batches).
struct IrcMessage {
    std::string source;  ///< without its colon; empty when the line had none
    std::string command;
    std::vector<std::string> params;

    /// The parameter at index, or an empty text.
    const std::string& param(std::size_t index) const;
    /// The source names a user ("nick!user@host"), not a server.
    bool fromUser() const { return source.find('!') != std::string::npos; }
};

/// Splits a line; blanks in a row count as one. A line without a command gives an empty one.
IrcMessage parseIrcMessage(std::string_view line);

}  // namespace nalvo
