#pragma once

#include <string>
#include <string_view>

#include "core/ports/clock.h"

namespace nalvo {

/// A time stamp in the user's format: "HH" the hour (00-23), "hh" the hour of a 12-hour
/// clock (01-12), "MM" the minute, "SS" the second; everything else is kept as written.
/// Control characters are dropped and a very long format is cut short.
std::string formatTimestamp(std::string_view format, const LocalDateTime& when);

/// The format with the seconds after its minutes ("[HH:MM]" gives "[HH:MM:SS]"); a format
/// that shows seconds already, or no minutes, is kept.
std::string timestampWithSeconds(std::string_view format);

}  // namespace nalvo
