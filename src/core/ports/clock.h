#pragma once

#include <cstdint>
#include <string>

namespace nalvo {

/// A calendar date and time of day in the user's local time zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// The only source of time for the core. Tests substitute a clock they advance by hand.
class Clock {
  public:
    virtual ~Clock() = default;

    /// Milliseconds on a monotonic scale, for intervals and expiry (never jumps back).
    virtual std::int64_t steadyMillis() const = 0;
    /// Seconds since the Unix epoch, for time stamps sent to peers (CTCP PING, DCC).
    virtual std::int64_t unixSeconds() const = 0;
    /// The current local date and time.
    virtual LocalDateTime localNow() const = 0;
    /// The date in the user's short date format, for example "12/12/2026".
    virtual std::string shortDate(const LocalDateTime& when) const = 0;
    /// The time in the user's long time format, for example "18:21:22".
    virtual std::string longTime(const LocalDateTime& when) const = 0;
};

}  // namespace nalvo
