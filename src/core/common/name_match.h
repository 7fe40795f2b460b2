#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// How well a name matches what the user typed, worst first. Letters compare without regard
/// to case; a word starts after anything that is not a letter or digit ("#home", "Time
/// stamps").
enum class NameMatch {
    None,       ///< the typed letters are not all in the name
    Scattered,  ///< the typed letters are in the name in order, in pieces that start words
    Inside,     ///< the typed text is in the name, inside a word
    WordStart,  ///< the typed text starts a word of the name
    Start,      ///< the name starts with the typed text
    Whole,      ///< the name is the typed text
};

NameMatch matchName(std::string_view name, std::string_view typed);

/// The indices of the names that match, best match first; names that match equally keep their
/// order. Nothing typed keeps every name in order.
std::vector<std::size_t> rankNames(const std::vector<std::string>& names, std::string_view typed);

}  // namespace nalvo
