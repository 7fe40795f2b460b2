#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// The longest file name (in bytes) a received file gets; longer offered names are cut,
/// keeping their extension.
inline constexpr std::size_t kMaxReceivedNameBytes = 200;

/// A name another user offered, made safe to create in the receive folder: only the part
/// after the last "/" or "\", without control characters and double quotes, without leading
/// dots (no hidden files, no ".."), blanks around it removed, cut to kMaxReceivedNameBytes
/// between characters. Never empty: "file" when nothing is left.
std::string safeBaseName(std::string_view offered);

/// folder / name when no such file exists and no path in `taken` is it; otherwise the first
/// free "stem (1).ext", "stem (2).ext", ... An existing file is never chosen.
std::filesystem::path freeFilePath(const std::filesystem::path& folder, const std::string& name,
                                   const std::vector<std::filesystem::path>& taken = {});

}  // namespace nalvo
