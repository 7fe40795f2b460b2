#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nalvo {

/// The values that stand in for the placeholders of an object's texts.
struct PlaceholderValues {
    std::string_view nick;      ///< <nick>
    std::string_view yournick;  ///< <yournick>: the user's own nick
    std::string_view channel;   ///< <channel>
    std::string_view word;      ///< <word>
};

/// Longest text substitution makes; longer results are cut here (a server line holds far less).
inline constexpr std::size_t kMaxExpandedBytes = 2048;
/// What <word> becomes in the texts of kinds that have no word.
inline constexpr std::string_view kNoWord = "zemptyslotx";

/// Expands the code escapes of text, then replaces each placeholder with its value. Each is
/// replaced once, in one pass: a value that itself holds a placeholder stays as it is, so
/// substitution always ends, and the result is at most kMaxExpandedBytes long.
std::string expandplaceholders(std::string_view text, const PlaceholderValues& values);

/// A placeholder and the value it would be replaced with.
struct PlaceholderFill {
    std::string_view name;
    std::string_view value;
};

/// The first placeholder of text whose value would change the command line text becomes: an
/// empty value, one that starts a command or holds a separator, and for the nicks and the
/// channel (which come from other users and the server) anything but one word that opens no
/// trailing parameter. Nothing when every placeholder used can stand there.
std::optional<PlaceholderFill> unfitPlaceholder(std::string_view text,
                                                const PlaceholderValues& values);

}  // namespace nalvo
