#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/message_tags.h"

namespace nalvo {

/// One line from the server, split once: its tags, its source, its command and its
/// parameters. Every handler reads the shape it needs from this value: the parameters one by
/// one, or the text from a parameter on as it was received.
struct IrcMessage {
    std::vector<MessageTag> tags;
    std::string source;  ///< without its colon; empty when the line had none
    /// The source when it names a user: "nick!user@host" split at "!" and "@", or a bare name
    /// that holds neither "." nor "@" (a server's name holds a dot), taken as a nick whose
    /// address is unknown. All three stay empty for a server, and for a nick no answer could
    /// be sent to (empty, starting with a colon, holding a NUL).
    std::string nick;
    std::string user;
    std::string host;
    std::string command;  ///< in upper case: commands compare without regard to case
    std::vector<std::string> params;
    bool trailing = false;  ///< the last parameter came after a colon (it may hold blanks)
    std::string line;       ///< the line after its tags (and the blanks after them), as received
    std::vector<std::size_t> starts;  ///< where each parameter begins in line (a trailing one
                                      ///< at its colon)

    /// The parameter at index, or an empty text.
    const std::string& param(std::size_t index) const;
    /// The value of the last tag with this key, or none.
    const std::string* tag(std::string_view key) const;

    /// The source names a user (with an address or as a bare nick).
    bool fromUser() const { return !nick.empty(); }
    /// The source is a user's full address ("nick!user@host"). A bare name may be a server
    /// named without a dot, so the connection's own checks (login, capabilities, batches)
    /// take only this for a user.
    bool hasUserAddress() const { return source.find('!') != std::string::npos; }
    std::string nickLower() const;
    /// What follows the "!" of the source ("user@host"), in lower case; empty for a bare nick.
    std::string userHost() const;

    /// The line from parameter index on, as received (a trailing parameter's colon kept);
    /// empty when there is no such parameter.
    std::string_view paramsFrom(std::size_t index) const;
    /// The same with one leading colon removed.
    std::string_view textFrom(std::size_t index) const;

    /// What the handlers name the positions: the first parameter (a channel or the nick a reply
    /// is addressed to), and after it the rest as received and its text without the colon.
    const std::string& target() const { return param(0); }
    std::string_view rest() const { return paramsFrom(1); }
    std::string_view text() const { return textFrom(1); }
};

/// Splits a line: "@tags :source COMMAND middle... :trailing". Blanks in a row count as one,
/// before the source as well as between parameters; a trailing parameter keeps its blanks
/// and may be empty. A line without a command gives an empty one.
IrcMessage parseIrcMessage(std::string_view line);

}  // namespace nalvo
