// The mIRC text codes read, removed and typed: no reader looks past the end of its text (a
// colour code at the very end included) and stripping leaves no code or control byte behind.
#include <string>
#include <string_view>

#include "core/chat/mirc_codes.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// Greedy check that every byte of part appears in whole in the same order, each search starting
// one past the previous match; an empty part is always true. For example "ac" in "abc" matches at
// 0, then searches from 1 and finds 'c' at 2.
bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) return false;
        ++at;
    }
    return true;
}

}  // namespace

void fuzzMircCodes(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string stripped = stripCodes(text);
    for (const char c : stripped)
        require(static_cast<unsigned char>(c) >= 0x20 && c != '\x7f',
                "stripping the codes leaves no control byte", text);
    // Together with the control-byte loop above, stripping may only delete bytes, never add,
    // change or reorder them.
    require(isSubsequence(stripped, text), "stripping only removes bytes", text);

    // Every colour code byte is tried as a start, one at the very end included, where the
    // substring after it is empty and nothing may be read.
    for (std::size_t at = text.find(mirc::kColour); at != std::string_view::npos;
         at = text.find(mirc::kColour, at + 1)) {
        const mirc::ColourNumbers numbers = mirc::readColourNumbers(text.substr(at + 1));
        // The length counts only bytes after the code byte, so the start plus one plus the length
        // must stay within the text.
        require(numbers.length <= 5 && at + 1 + numbers.length <= text.size(),
                "colour numbers are read inside the text", text);
        // A missing colour is -1, and a background is only allowed when a foreground was read.
        require(numbers.foreground >= -1 && numbers.foreground <= 99 && numbers.background >= -1 &&
                    numbers.background <= 99 && (numbers.background < 0 || numbers.foreground >= 0),
                "colour numbers are one or two digits, the background after a foreground", text);
    }

    // The same walk for the hex colour code: each occurrence, the last byte included, is read from
    // the byte after it.
    for (std::size_t at = text.find(mirc::kHexColour); at != std::string_view::npos;
         at = text.find(mirc::kHexColour, at + 1)) {
        const mirc::HexColours colours = mirc::readHexColours(text.substr(at + 1));
        require(colours.length <= 13 && at + 1 + colours.length <= text.size(),
                "hex colours are read inside the text", text);
        // The length must agree with what was read: 0 with no foreground, 6 with only a
        // foreground, and 13 with both.
        require(colours.foreground >= -1 && colours.foreground <= 0xFFFFFF &&
                    colours.background >= -1 && colours.background <= 0xFFFFFF &&
                    (colours.background < 0 || colours.foreground >= 0) &&
                    colours.length == (colours.foreground < 0   ? 0
                                       : colours.background < 0 ? 6
                                                                : 13),
                "hex colours are six digits each, the background after a foreground", text);
    }

    // Expanding typed escapes may only shrink or keep the text, never lengthen it.
    const std::string expanded = expandCodeEscapes(text);
    require(expanded.size() <= text.size(), "typed escapes never grow the text", text);
    // Text without a double backslash has no escape in it.
    if (text.find("\\\\") == std::string_view::npos)
        require(expanded == text, "text without escapes stays as typed", text);
}

}  // namespace nalvo::fuzz
