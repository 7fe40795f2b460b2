#pragma once

#include <string>
#include <vector>

namespace nalvo {

/// Hands documents, web addresses and programs to the desktop.
class Launcher {
  public:
    virtual ~Launcher() = default;

    /// Opens a file or folder with its associated application.
    virtual bool openDocument(const std::string& path) = 0;
    /// Opens an address in the user's default browser.
    virtual bool openUrl(const std::string& url) = 0;
    /// Starts a program detached, with its arguments.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};

}  // namespace nalvo
