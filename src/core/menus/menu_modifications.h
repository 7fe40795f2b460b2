#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/menus/menu_compiler.h"

namespace nalvo {

class StatusLine;

/// The user's own menu: the lines of the menu-mod editor (`menupile`), the menu mod file in
/// use under "Menu Mods", and the menu compiled from the lines, which every conversation menu
/// shows after its own entries.
class MenuModifications {
  public:
    /// modName is the settings value naming the menu mod in use; loads and saves update it.
    MenuModifications(StatusLine& status, std::filesystem::path folder, std::string& modName);

    std::filesystem::path folder() const { return m_folder; }
    /// The editor's lines; a compile takes them.
    const std::vector<std::string>& lines() const { return m_lines; }
    void setLines(std::vector<std::string> lines);
    /// The file name in use ("Current Menu Mod is : ..."); empty before any load or save.
    const std::string& fileName() const { return m_fileName; }

    /// Builds the user's menu from the lines, replacing the one built before.
    void CompileMenu();
    const CompiledMenu& menu() const { return m_menu; }
    /// The command of the first entry with this caption; nothing when none has it.
    std::optional<std::string> FindMenuEntry(const std::string& caption) const;

    /// Loads the menu mod the settings name (at start-up).
    void loadInUse() { LoadMenuMod(m_modName); }
    /// Reads the menu mod named name from the folder into the lines, makes it the one in use
    /// and compiles. A missing file gives no lines; a damaged one is read as far as it goes,
    /// with a notice on the status line.
    void LoadMenuMod(const std::string& name);
    /// Writes the lines to the menu mod named name atomically, makes it the one in use and
    /// compiles. Nothing changes when the write fails.
    Result SaveMenuMod(const std::string& name);

    /// The lines, the file in use or the compiled menu changed.
    Signal<> changed;

  private:
    StatusLine& m_status;
    std::filesystem::path m_folder;
    std::string& m_modName;
    std::vector<std::string> m_lines;
    std::string m_fileName;
    CompiledMenu m_menu;
};

}  // namespace nalvo
