#pragma once

#include <filesystem>

#include "core/settings/settings.h"

namespace nalvo {

/// The default sound folder (SOUND/pdefaultsoundpath), where "/sound" and other users' sound
/// requests find their files: a relative folder lies below the program folder, and while none
/// is set the program folder itself serves.
std::filesystem::path resolveSoundFolder(const Settings::Sound& sound,
                                         const std::filesystem::path& programFolder);

}  // namespace nalvo
