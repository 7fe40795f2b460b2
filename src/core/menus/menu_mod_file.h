#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"

namespace nalvo {

/// The lines of a menu mod file as read, and what was wrong with the file when anything was.
struct MenuModText {
    std::vector<std::string> lines;
    /// Why the file was read as empty or in part; empty when it read cleanly.
    std::string damage;
};

/// Most lines a menu mod holds; a larger "maxmod" is damage, not a reason to read for ever.
inline constexpr int kMaxMenuModLines = 1000;

/// Reads a menu mod from the text of its file: section MOD, key maxmod (the number of lines
/// minus one, "0" when missing) and keys "0" to maxmod holding the lines. A missing key is an
/// empty line.
MenuModText parseMenuMod(std::string_view fileText);
/// The text of a menu mod file holding lines.
std::string serializeMenuMod(const std::vector<std::string>& lines);

/// Reads the file at path; a missing file is an empty menu mod.
MenuModText loadMenuModFile(const std::filesystem::path& path);
/// Writes lines to path atomically.
Result saveMenuModFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

/// The file of the menu mod named name in folder: only its last path part counts, so a name
/// can never reach outside the folder; empty for a name that is no file name.
std::filesystem::path menuModPath(const std::filesystem::path& folder, std::string_view name);

}  // namespace nalvo
