#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nalvo {

/// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
/// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

/// Re-encodes Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined map to
/// the C1 controls of the same value.
std::string windows1252ToUtf8(std::string_view bytes);

/// The text as it is shown: the bytes themselves when they are valid UTF-8, else their
/// Windows-1252 reading re-encoded as UTF-8. The result is always valid UTF-8.
std::string toDisplayUtf8(std::string_view bytes);

/// Length in bytes of the character starting at `pos` in valid UTF-8 text (1 past the end or
/// on a stray byte, so callers always move forward).
std::size_t utf8CharLength(std::string_view text, std::size_t pos);

/// Number of characters (code points) in valid UTF-8 text.
std::size_t utf8CharCount(std::string_view text);

}  // namespace nalvo
