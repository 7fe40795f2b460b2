#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/text.h"

namespace nalvo {

/// A line the server sent in its own name, split into words.
struct ServerShape {
    std::string prefix;    ///< first word, leading colon kept (":irc.example.net")
    std::string command;   ///< second word as received ("001", "NOTICE")
    std::string target;    ///< third word ("alpha", "*", "AUTH")
    std::string rest;      ///< text after the third word and its blank, as received
    std::string trailing;  ///< rest with one leading colon removed
};

/// A line another user caused (":nick!user@host COMMAND target :text"), split into words.
struct UserShape {
    std::string nick;       ///< as received
    std::string nickLower;  ///< nick in ASCII lower case
    std::string userHost;   ///< "user@host" in lower case
    std::string command;    ///< in upper case
    std::string target;     ///< as received (a leading colon kept when text follows)
    std::string text;       ///< after the target and its blank, one leading colon removed
};

/// The two ways of splitting a server line.
struct ServerLine {
    /// Nothing when the line has fewer than three blanks.
    static std::optional<ServerShape> serverShape(std::string_view line);
    /// Nothing when the line lacks the "!", or the blanks after the user and the command.
    static std::optional<UserShape> userShape(std::string_view line);
};

}  // namespace nalvo
