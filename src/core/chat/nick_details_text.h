#pragma once

#include <cstddef>
#include <string>

namespace nalvo {

class NickList;

/// What a nick list shows of the user at a row when asked (a tool tip, a screen reader's
/// description): the nick, then each thing the server told of it on a line of its own.
std::string nickDetailsText(const NickList& list, std::size_t index);

}  // namespace nalvo
