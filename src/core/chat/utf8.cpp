/*
 * Checks bytes for well-formed UTF-8, re-encodes Windows-1252 bytes as UTF-8, and steps through or
 * counts UTF-8 characters. Validation and stepping share one lead-byte table of sequence lengths.
 * The Windows-1252 path looks up bytes 0x80 to 0x9F in a fixed table and writes every higher byte
 * as the code point of the same value.
 */
#include "core/chat/utf8.h"

#include <cstdint>

namespace nalvo {
namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, since every code point passed here is below 0x10000, either from the
// table or a single byte.
void appendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Continuation bytes 0x80 to 0xBF, leads 0xC0 and 0xC1, and leads from 0xF5 on give 0, so any such
// byte fails validation.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t len = sequenceLength(lead);
        // A sequence cut off by the end of the input is invalid; for example, a last byte of 0xC3
        // needs two bytes but only one is left.
        if (len == 0 || i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        if (len >= 3) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (lead == 0xE0 && second < 0xA0) return false;  // overlong
            if (lead == 0xED && second > 0x9F) return false;  // surrogate
            if (lead == 0xF0 && second < 0x90) return false;  // overlong
            if (lead == 0xF4 && second > 0x8F) return false;  // past U+10FFFF
        }
        i += len;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Reserves a quarter extra, because each byte from 0x80 on grows to two or three bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            appendCodePoint(out, kHighControls[b - 0x80]);
        } else {
            appendCodePoint(out, b);
        }
    }
    return out;
}

std::string toDisplayUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    return windows1252ToUtf8(bytes);
}

std::size_t utf8CharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 1;
    const std::size_t len = sequenceLength(static_cast<unsigned char>(text[pos]));
    if (len == 0 || pos + len > text.size()) return 1;
    return len;
}

std::size_t utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Counts every byte that is not a continuation byte (10xxxxxx), so "é" (0xC3 0xA9) counts
        // once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace nalvo
