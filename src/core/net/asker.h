#pragma once

#include <string>

namespace nalvo {

/// The user whose line an automatic answer (a CTCP reply, the away text, a script object's or
/// the file server's answer) responds to. Answers still waiting to be sent are dropped once
/// that user is ignored: a flooder is not answered for seconds after the ignore.
struct Asker {
    std::string nick;
    std::string address;  ///< user + "@" + host as the server gives it; may be empty
};

}  // namespace nalvo
