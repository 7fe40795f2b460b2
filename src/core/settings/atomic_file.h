#pragma once

#include <filesystem>
#include <string_view>

#include "core/common/result.h"

namespace nalvo {

/// Replaces the file at path with bytes so that a crash or failure at any point leaves either
/// the previous file or the complete new one: the bytes go to a temporary file beside the
/// target (path + ".tmp"), which is closed and then renamed over the target. The previous
/// file's permissions are kept, and when path is a symbolic link the file it points to is
/// replaced, not the link. On failure the previous file is untouched and no temporary file
/// of ours is left behind.
Result writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace nalvo
