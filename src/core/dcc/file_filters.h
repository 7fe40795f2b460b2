#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nalvo {

/// The folder the receive filters give a file: each line is a pattern, a blank and a folder
/// ("*.wav /home/me/sounds"). The first line whose pattern, without its first character,
/// equals the file's extension (from its last dot; case ignored) decides; its folder is used
/// when it exists. No matching line, or a folder that does not exist, gives `fallback`.
/// Patterns are compared literally: "*.*" matches only an extension ".*".
std::filesystem::path folderByFilters(const std::vector<std::string>& filterLines,
                                      const std::string& fileName,
                                      const std::filesystem::path& fallback);

}  // namespace nalvo
