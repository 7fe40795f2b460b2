// The UTF-8 helpers on any bytes: what is shown is always valid UTF-8 and valid text is shown
// as it is; the character walkers always move forward and stay inside the text.
#include <string>
#include <string_view>

#include "core/chat/utf8.h"
#include "core/net/line_framing.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzUtf8(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool valid = isValidUtf8(bytes);

    const std::string shown = toDisplayUtf8(bytes);
    require(isValidUtf8(shown), "text shown is valid UTF-8", bytes);
    if (valid) require(shown == bytes, "valid UTF-8 is shown as it is", bytes);
    require(isValidUtf8(windows1252ToUtf8(bytes)), "Windows-1252 becomes valid UTF-8", bytes);

    std::size_t characters = 0;
    for (std::size_t at = 0; at < bytes.size(); ++characters) {
        const std::size_t length = utf8CharLength(bytes, at);
        require(length >= 1 && length <= 4 && at + length <= bytes.size(),
                "a character's length is 1 to 4 bytes inside the text", bytes);
        if (valid) require(isValidUtf8(bytes.substr(at, length)), "characters are whole", bytes);
        at += length;
    }
    if (valid) {
        require(characters == utf8CharCount(bytes), "characters are counted as walked", bytes);
        // Each cut of valid text leaves valid text on both sides.
        for (std::size_t max = 0; max <= bytes.size(); max += 1 + max / 8) {
            const std::size_t cut = utf8CutPoint(bytes, max);
            require(cut <= max && cut + 3 >= max && isValidUtf8(bytes.substr(0, cut)) &&
                        isValidUtf8(bytes.substr(cut)),
                    "a cut falls between characters", bytes);
        }
    }
}

}  // namespace nalvo::fuzz
