#pragma once

#include <cstdint>

#include "core/ports/clock.h"

namespace nalvo {

/// Days from 1970-01-01 to a date of the Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
/// The date and time a count of seconds from 1970-01-01 00:00:00 stands for.
LocalDateTime civilFromSeconds(std::int64_t seconds);
/// Seconds from 1970-01-01 00:00:00 to a date and time (no time zone involved).
std::int64_t secondsOf(const LocalDateTime& when);

/// The local date and time of a moment given in seconds since the Unix epoch, taken from the
/// clock's own offset between local and Unix time now.
LocalDateTime localTimeOf(const Clock& clock, std::int64_t unixSeconds);

}  // namespace nalvo
