#pragma once

#include <string>

namespace nalvo {

// The subsystems that are not part of the client yet. Each holds the place of its subsystem in
// the composition root, with the calls the rest of the client makes of it, and does nothing:
// the client behaves as if the subsystem were switched off. Each is replaced by the real one
// as it arrives.

/// The channel-list page and the "Join Selected Channel" button.
class NullChannelListPage {
  public:
    void setListEnabled(bool /*on*/) {}
    void setJoinSelectedEnabled(bool /*on*/) {}
};

}  // namespace nalvo
