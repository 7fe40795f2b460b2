#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nalvo {

/// Milliseconds since the Unix epoch of a server's "time" tag in UTC,
/// "YYYY-MM-DDThh:mm:ss[.sss]Z"; nothing for anything else, a time before 1970 included.
std::optional<std::int64_t> parseServerTime(std::string_view text);

/// How far back a bouncer's or server's replay may plausibly reach, and how far ahead of
/// this machine a server's clock may plausibly run.
inline constexpr std::int64_t kReplayWindowMillis = 365LL * 24 * 3600 * 1000;
inline constexpr std::int64_t kClockAheadMillis = 24LL * 3600 * 1000;

/// The time to show a line received at receivedMillis with: the server's own time when it
/// lies within the replay window before and a day after receipt; a time outside it is a
/// broken clock, and the receive time is shown instead.
std::int64_t plausibleLineTime(std::int64_t serverMillis, std::int64_t receivedMillis);

}  // namespace nalvo
