#pragma once

#include <string_view>

namespace nalvo {

/// The window caption, also the name the client gives itself in logs and replies.
inline constexpr std::string_view kProgramCaption = "NalvoIRC v2.10b3";
/// The release number printed by --version.
inline constexpr std::string_view kProgramVersion = "2.10b3";

}  // namespace nalvo
