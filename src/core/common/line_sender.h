#pragma once

#include <string>

namespace nalvo {

/// The one way a line reaches the IRC server.
class LineSender {
  public:
    virtual ~LineSender() = default;

    /// Sends one line (without its CR LF); dropped silently while not connected.
    virtual void SendLine(const std::string& line) = 0;
};

}  // namespace nalvo
