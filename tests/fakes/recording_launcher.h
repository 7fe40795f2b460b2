#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ports/launcher.h"

namespace nalvo::test {

/// Records what the client asked the desktop to open or start.
class RecordingLauncher : public Launcher {
  public:
    bool openDocument(const std::string& path) override {
        documents.push_back(path);
        if (throws) throw std::runtime_error("launcher broke");
        return succeed;
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return succeed;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        programs.push_back({program, args});
        return succeed;
    }

    struct Started {
        std::string program;
        std::vector<std::string> args;
    };
    std::vector<std::string> documents;
    std::vector<std::string> urls;
    std::vector<Started> programs;
    bool succeed = true;
    /// openDocument throws, as a failing platform call might.
    bool throws = false;
};

}  // namespace nalvo::test
