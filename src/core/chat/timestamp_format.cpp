/*
 * Turns a user's time stamp format into text by scanning it left to right for two-letter field
 * codes, and derives a format that also shows seconds.
 */
#include "core/chat/timestamp_format.h"

namespace nalvo {
namespace {

// A longer format is a mistake, and every line would carry it.
constexpr std::size_t kMaxFormat = 40;

// Keeps only the last two decimal digits, so 7 gives "07".
void twoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + (value / 10) % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string formatTimestamp(std::string_view format, const LocalDateTime& when) {
    format = format.substr(0, kMaxFormat);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::string_view rest = format.substr(i);
        if (rest.starts_with("HH")) {
            twoDigits(out, when.hour);
        } else if (rest.starts_with("hh")) {
            // Noon and midnight show as 12: hour 0 gives 12 and hour 13 gives 01.
            twoDigits(out, when.hour % 12 == 0 ? 12 : when.hour % 12);
        } else if (rest.starts_with("MM")) {
            twoDigits(out, when.minute);
        } else if (rest.starts_with("SS")) {
            twoDigits(out, when.second);
        } else {
            // Bytes below 0x20 and 0x7F are dropped; bytes from 0x80 on pass through unchanged.
            if (static_cast<unsigned char>(format[i]) >= 0x20 && format[i] != 0x7F)
                out += format[i];
            continue;
        }
        ++i;  // the second letter of the pair
    }
    return out;
}

std::string timestampWithSeconds(std::string_view format) {
    std::string out(format);
    const std::size_t minutes = out.rfind("MM");
    if (out.find("SS") != std::string::npos || minutes == std::string::npos) return out;
    out.insert(minutes + 2, ":SS");
    return out;
}

}  // namespace nalvo
