/*
 * Measures how readable mIRC palette colours are on a background and picks a colour for a nick.
 * Contrast comes from the relative luminance of each colour. readablePalette parses a
 * comma-separated list of palette numbers, keeps those with enough contrast, and caches its last
 * answer. nickColour hashes the lowercased nick into an index of that palette, so a name always
 * lands on the same entry.
 */
#include "core/chat/readable_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/common/text.h"

namespace nalvo {
namespace {

// Turns an 8-bit channel into linear light: small values scale in a straight line, larger ones
// follow the 2.4 power curve of sRGB.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour colour) {
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

}  // namespace

double contrastRatio(Colour a, Colour b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 added to both keeps the ratio finite on black. Black on white gives 1.05 / 0.05 =
    // 21, and any colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int nearestMircColour(Colour colour) {
    int best = 0;
    // -1 marks that there is no candidate yet. The strict comparison below keeps the lowest number
    // when two squared RGB distances tie.
    long bestDistance = -1;
    for (int number = 0; number < kMircColourCount; ++number) {
        const Colour candidate = mircColour(number);
        const long dr = candidate.red() - colour.red();
        const long dg = candidate.green() - colour.green();
        const long db = candidate.blue() - colour.blue();
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = number;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<int> readablePalette(std::string_view numbers, Colour background) {
    // Asked for every line with the same theme: the last answer is kept (one thread only).
    static std::string lastNumbers;
    static Colour lastBackground;
    static std::vector<int> lastPalette;
    static bool known = false;
    if (known && numbers == lastNumbers && background == lastBackground) return lastPalette;
    const std::string_view original = numbers;
    std::vector<int> palette;
    while (!numbers.empty()) {
        const std::size_t comma = numbers.find(',');
        const std::string_view item = trimBlanks(numbers.substr(0, comma));
        int number = -1;
        // Only one or two ASCII digits make a number: "7" gives 7 and "12" gives 12. "1a", "007"
        // and an empty item give -1, and once a number is -1 it stays -1.
        if (item.size() == 1 || item.size() == 2) {
            number = 0;
            for (const char c : item)
                number = (c >= '0' && c <= '9' && number >= 0) ? number * 10 + (c - '0') : -1;
        }
        const bool readable = background.isSystem() || background.none ||
                              contrastRatio(mircColour(number < 0 ? 0 : number % 16), background) >=
                                  kReadableContrast;
        // The order of the list is kept and a repeated number is kept once: " 4,12,4" gives 4 then
        // 12 when both are readable.
        if (number >= 0 && number < kMircColourCount && readable &&
            std::find(palette.begin(), palette.end(), number) == palette.end())
            palette.push_back(number);
        if (comma == std::string_view::npos) break;
        numbers.remove_prefix(comma + 1);
    }
    lastNumbers = std::string(original);
    lastBackground = background;
    lastPalette = palette;
    known = true;
    return palette;
}

std::optional<int> nickColour(std::string_view nick, const std::vector<int>& palette) {
    if (palette.empty()) return std::nullopt;
    // FNV-1a: fixed across runs and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const char c : toLowerAscii(nick)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Short names differ in few bits: mix them all in before taking the remainder.
    hash ^= hash >> 16;
    hash *= 0x45d9f3bu;
    hash ^= hash >> 16;
    // The remainder picks the entry: with a palette of 5 and a final hash of 12, the result is
    // palette[2].
    return palette[hash % palette.size()];
}

}  // namespace nalvo
