#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nalvo {

/// The real path of a file whose name may differ in letter case from what is stored on disk
/// (stored sound names are lower-cased, the file system is not). Each component that does not
/// exist as written is matched against the folder's entries without regard to ASCII case; an
/// exact match always wins. Returns the path unchanged when some component has no match.
std::filesystem::path resolveFileCase(const std::filesystem::path& path);

/// The file that another user asked for by `name`, looked up in `folder` only: a plain file
/// name (no folder parts, no "..", not absolute) matched without regard to case, which must be
/// a regular file that really lies inside the folder (a symbolic link leading out is refused).
std::optional<std::filesystem::path> findFileInFolder(const std::filesystem::path& folder,
                                                      std::string_view name);

}  // namespace nalvo
