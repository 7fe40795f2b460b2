/*
 * Converts themes to and from the INI text of .nth files, driven by the themeKeys table. Each key
 * names a section, a key, a fallback and a Theme field, so reading and writing cover the same
 * fields. readThemeFile starts from the built-in theme and keeps it, with a refusal message, when
 * the file can't be read, is too large or holds binary data. Writing serializes every key and
 * hands the text to writeFileAtomically.
 */
#include "core/themes/theme_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>

#include "core/common/text.h"
#include "core/settings/atomic_file.h"
#include "core/settings/ini_file.h"
#include "core/themes/theme_keys.h"

namespace nalvo {
namespace {

// Only a whole decimal number filling the trimmed text is accepted: " 12 " gives 12, while "12px"
// and empty text give nothing.
std::optional<long long> wholeNumber(std::string_view text) {
    text = trimBlanks(text);
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Colours are signed 32-bit values; files written as unsigned numbers read the same.
std::optional<Colour> colourValue(std::string_view text) {
    // The range admits both readings of a colour: -1 and 4294967295 reach the same 32-bit pattern
    // and so the same Colour.
    const std::optional<long long> value = wholeNumber(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return Colour::fromThemeValue(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value))));
}

void readKey(const IniFile& ini, const ThemeKey& key, Theme& theme) {
    // When the key is absent, missingAs names another key of the section to read instead, and the
    // fallback applies only when that one is absent too.
    const std::string text = ini.readString(
        key.section, key.key,
        key.missingAs.empty() ? std::string(key.fallback)
                              : ini.readString(key.section, key.missingAs, key.fallback));
    std::visit(
        [&](auto* field) {
            using Field = std::remove_pointer_t<decltype(field)>;
            // A bool is false only for the exact text "false", so "False" or "0" read as true; an
            // unreadable colour takes the key's fallback.
            if constexpr (std::is_same_v<Field, std::string>) {
                // A CR inside a line cannot be written back (it would end the line).
                *field = text;
                std::replace(field->begin(), field->end(), '\r', ' ');
            } else if constexpr (std::is_same_v<Field, bool>) {
                *field = text != "false";
            } else if constexpr (std::is_same_v<Field, Colour>) {
                *field = colourValue(text).value_or(*colourValue(key.fallback));
            } else {
                std::optional<long long> value = wholeNumber(text);
                // A number outside the key's own minimum and maximum is treated like unreadable
                // text and replaced by the fallback.
                if (!value || *value < key.minimum || *value > key.maximum)
                    value = wholeNumber(key.fallback);
                *field = static_cast<int>(*value);
            }
        },
        key.field(theme));
}

std::string keyText(const ThemeKey& key, const Theme& theme) {
    return std::visit(
        [](const auto* field) -> std::string {
            using Field = std::remove_cvref_t<decltype(*field)>;
            if constexpr (std::is_same_v<Field, std::string>) {
                return *field;
            } else if constexpr (std::is_same_v<Field, bool>) {
                return *field ? "true" : "false";
            } else if constexpr (std::is_same_v<Field, Colour>) {
                // A colour is written as the decimal form of its stored value, which colourValue
                // reads back.
                return std::to_string(field->value);
            } else {
                return std::to_string(*field);
            }
        },
        key.field(const_cast<Theme&>(theme)));
}

// Margins that cross leave no room for text; such a pair takes its defaults.
void keepMarginsApart(ChatLook& look) {
    // Example: X1 = 600 and X2 = 400 become 5 and 995, giving back nearly the whole width; the Y
    // pair is checked on its own.
    if (look.textScaleX1 >= look.textScaleX2) {
        look.textScaleX1 = 5;
        look.textScaleX2 = 995;
    }
    if (look.textScaleY1 >= look.textScaleY2) {
        look.textScaleY1 = 5;
        look.textScaleY2 = 995;
    }
}

}  // namespace

Theme parseTheme(std::string_view text, std::string name) {
    const IniFile ini = IniFile::parse(text);
    Theme theme;
    theme.name = std::move(name);
    for (const ThemeKey& key : themeKeys())
        readKey(ini, key, theme);
    // Margins are checked only after all keys are read, because each margin of a pair comes from
    // its own key.
    keepMarginsApart(theme.chat);
    return theme;
}

std::string themeText(const Theme& theme) {
    IniFile ini;
    // A fresh IniFile is used, so only keys of the table appear in the text.
    for (const ThemeKey& key : themeKeys())
        ini.writeString(key.section, key.key, keyText(key, theme));
    return ini.serialize();
}

ThemeFileRead readThemeFile(const std::filesystem::path& file, std::string name) {
    ThemeFileRead read;
    read.theme = newTheme();
    read.theme.name = name;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file gives the built-in theme, with found false and no refusal.
    if (status.type() == std::filesystem::file_type::not_found) return read;
    read.found = true;
    const std::string shown = name + ".nth";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        read.refusal = "Can't read " + shown + ".";
        return read;
    }
    // The size is checked before the buffer is made, so the buffer never exceeds
    // kMaxThemeFileSize.
    if (size > kMaxThemeFileSize) {
        read.refusal = shown + " is too large to be a theme (" + std::to_string(size) + " bytes).";
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        read.refusal = "Can't read " + shown + ".";
        return read;
    }
    if (text.find('\0') != std::string::npos) {
        read.refusal = shown + " is not a theme file (it holds binary data).";
        return read;
    }
    read.theme = parseTheme(text, std::move(name));
    return read;
}

Result writeThemeFile(const std::filesystem::path& file, const Theme& theme) {
    return writeFileAtomically(file, themeText(theme));
}

}  // namespace nalvo
