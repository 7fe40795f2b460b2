#pragma once

#include <string>
#include <vector>

#include "core/app/link_actions.h"
#include "core/ports/launcher.h"

namespace nalvo {

/// The launcher for pages that open web addresses (a network's website): addresses go
/// through the client's links, which open only what is safe to open; documents and programs
/// go to the desktop as they are.
class LinkLauncher : public Launcher {
  public:
    LinkLauncher(LinkActions& links, Launcher& desktop) : m_links(links), m_desktop(desktop) {}

    bool openDocument(const std::string& path) override { return m_desktop.openDocument(path); }
    bool openUrl(const std::string& url) override {
        m_links.OpenLink(url);
        return true;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override {
        return m_desktop.startProgram(program, args);
    }

  private:
    LinkActions& m_links;
    Launcher& m_desktop;
};

}  // namespace nalvo
