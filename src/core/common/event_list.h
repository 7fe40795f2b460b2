#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace nalvo {

/// One entry of the fixed list of events that can carry a sound.
struct EventInfo {
    std::string_view name;  ///< display name, as shown on the sound page
    bool interrupts;        ///< whether its sound cuts off a sound already playing
};

/// The number of events in the list; the settings keep one sound entry per event.
inline constexpr std::size_t kEventCount = 35;

/// The events in their fixed order; an event's index is its sound key number ("s<index>").
const std::array<EventInfo, kEventCount>& eventList();

}  // namespace nalvo
