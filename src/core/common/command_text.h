#pragma once

#include <string_view>

namespace nalvo {

/// Whether a value taken from data (an imported channel, a nick, a channel, an answer typed
/// into a box) can be put into the text of a command without changing which commands run: it
/// holds no line break, no command separator and no backslash at its end (which would run
/// into the separator after it), and it starts no command ("/" at its start or after a blank,
/// which also makes a line an alias definition).
bool isInertInCommand(std::string_view value);

}  // namespace nalvo
