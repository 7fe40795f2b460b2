#pragma once

#include <string>
#include <string_view>

#include "core/ports/clock.h"

namespace nalvo {

/// A time stamp in the user's format: "HH" the hour (00-23), "hh" the hour of a 12-hour
/// clock (01-12), "MM" the minute, "SS" the second; everything else is kept as written.
/// Control characters are dropped and a very long format is cut short.
std::string formatTimestamp(std::string_view format, const LocalDateTime& when);

}  // namespace nalvo
