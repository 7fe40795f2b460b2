/*
 * Turns the SOUND default path into a folder: empty means the program folder itself, and a
 * relative path is joined below it.
 */
#include "core/settings/sound_folder.h"

namespace nalvo {

std::filesystem::path resolveSoundFolder(const Settings::Sound& sound,
                                         const std::filesystem::path& programFolder) {
    if (sound.defaultSoundPath.empty()) return programFolder;
    const std::filesystem::path folder(sound.defaultSoundPath);
    return folder.is_absolute() ? folder : programFolder / folder;
}

}  // namespace nalvo
