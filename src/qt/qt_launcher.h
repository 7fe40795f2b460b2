#pragma once

#include "core/ports/launcher.h"

namespace nalvo {

/// Opens documents and addresses with the desktop's handlers (xdg-open behind
/// QDesktopServices) and starts programs detached.
class QtLauncher : public Launcher {
  public:
    bool openDocument(const std::string& path) override;
    bool openUrl(const std::string& url) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override;
};

}  // namespace nalvo
