/*
 * Keeps the editor's lines, the menu mod file in use and the menu compiled from those lines in
 * step with each other. Every method that changes any of them ends with a changed() signal. Loads
 * and saves also write the chosen file name back into the settings string passed in at
 * construction. Both end by compiling, so menu() always matches the lines just read or written.
 */
#include "core/menus/menu_modifications.h"

#include "core/chat/status_line.h"
#include "core/menus/menu_mod_file.h"

namespace nalvo {

// modName is held by reference, so the settings string must outlive this object.
MenuModifications::MenuModifications(StatusLine& status, std::filesystem::path folder,
                                     std::string& modName)
    : m_status(status), m_folder(std::move(folder)), m_modName(modName) {}

void MenuModifications::setLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
    changed();
}

void MenuModifications::CompileMenu() {
    m_menu = compileMenu(m_lines);
    changed();
}

std::optional<std::string> MenuModifications::FindMenuEntry(const std::string& caption) const {
    for (const Tmenuspec& entry : m_menu.entries)
        if (entry.caption == caption) return entry.command;
    return std::nullopt;
}

void MenuModifications::LoadMenuMod(const std::string& name) {
    const std::filesystem::path path = menuModPath(m_folder, name);
    // A name that is no file name gives empty lines and no status notice.
    MenuModText text = path.empty() ? MenuModText{} : loadMenuModFile(path);
    if (!text.damage.empty())
        m_status.add("The Menu Mod " + name + " is damaged (" + text.damage + ").");
    m_lines = std::move(text.lines);
    m_fileName = path.empty() ? std::string() : path.filename().string();
    // The settings value changes only for a usable name.
    if (!path.empty()) m_modName = m_fileName;
    CompileMenu();
}

Result MenuModifications::SaveMenuMod(const std::string& name) {
    const std::filesystem::path path = menuModPath(m_folder, name);
    // On failure, the lines, the file name and the settings value are left as they were.
    if (path.empty()) return Result::failure("\"" + name + "\" is no file name");
    Result saved = saveMenuModFile(path, m_lines);
    if (!saved.ok()) return saved;
    m_fileName = path.filename().string();
    m_modName = m_fileName;
    // Compiling also emits changed, which reports the new file name.
    CompileMenu();
    return Result::success();
}

}  // namespace nalvo
