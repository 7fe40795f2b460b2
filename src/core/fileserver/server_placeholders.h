#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nalvo {

/// A placeholder of the file server's message files ("<slotsleft>") and its value.
using ServerPlaceholder = std::pair<std::string, std::string>;

/// Replaces the placeholders in text: each pass replaces the first occurrence of each, and
/// passes repeat until one replaces nothing. A value that holds a placeholder again would
/// never end, so the passes stop after kMaxPasses or once the text grows past kMaxLength.
std::string expandserverplaceholders(std::string text,
                                     const std::vector<ServerPlaceholder>& values);

inline constexpr int kMaxPlaceholderPasses = 64;
inline constexpr std::size_t kMaxPlaceholderText = 4096;

}  // namespace nalvo
