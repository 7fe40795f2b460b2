#include "core/settings/settings.h"

namespace nalvo {

Settings defaultSettings(const std::filesystem::path& programFolder) {
    Settings settings;
    const std::string received = (programFolder / "Received Files").string();
    settings.fileServer.root = received;
    settings.fileServer.uploadFolder = received;
    return settings;
}

}  // namespace nalvo
