#include "core/net/server_time.h"

#include "core/common/calendar.h"

namespace nalvo {

namespace {

// Exactly count digits at text[at...], or nothing.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int64_t> parseServerTime(std::string_view text) {
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text.back() != 'Z')
        return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year < 1970 || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 ||
        *minute > 59 || *second > 60)
        return std::nullopt;
    int millis = 0;
    const std::string_view fraction = text.substr(19, text.size() - 20);
    if (!fraction.empty()) {
        if (fraction.front() != '.' || fraction.size() < 2 || fraction.size() > 10)
            return std::nullopt;
        const auto value = digits(fraction, 1, fraction.size() - 1);
        if (!value) return std::nullopt;
        // Only the first three digits count: milliseconds.
        millis = *digits(fraction, 1, fraction.size() - 1 < 3 ? fraction.size() - 1 : 3);
        for (std::size_t shown = fraction.size() - 1; shown < 3; ++shown)
            millis *= 10;
    }
    const std::int64_t seconds =
        daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    return seconds * 1000 + millis;
}

std::int64_t plausibleLineTime(std::int64_t serverMillis, std::int64_t receivedMillis) {
    if (serverMillis > receivedMillis + kClockAheadMillis) return receivedMillis;
    if (serverMillis < receivedMillis - kReplayWindowMillis) return receivedMillis;
    return serverMillis;
}

}  // namespace nalvo
