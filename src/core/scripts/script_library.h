#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/scripts/script_file.h"
#include "core/scripts/script_kinds.h"
#include "core/scripts/script_objects.h"
#include "core/settings/ini_file.h"

namespace nalvo {

class StatusLine;

/// The current script and its objects: the list the user edits (names with their check boxes),
/// the script's file name, and the active objects built from the enabled entries' files. Every
/// change of the list rebuilds the active objects at once; the script file is written only by
/// saveScript. Scripts live in "scripts/", objects in "scripts/objects/<name>.obj".
class ScriptLibrary {
  public:
    ScriptLibrary(std::filesystem::path programFolder, StatusLine& statusLine);

    enum class RenameOutcome { Renamed, Exists, Refused };

    std::filesystem::path scriptsFolder() const { return m_programFolder / "scripts"; }
    std::filesystem::path objectsFolder() const { return scriptsFolder() / "objects"; }
    std::filesystem::path objectPath(const std::string& name) const;

    /// Loads scripts/<fileName>: the entries whose object files exist, then the objects.
    void loadscript(const std::string& fileName);
    /// Loads scripts/<last>.sct when it exists.
    void loadLast(const std::string& last);
    /// An empty list under the caption "NewScript", with no file name yet.
    void newScript();
    /// Writes the list to scripts/<chosen name without its folder>, which becomes current.
    Result saveScript(const std::string& chosen);

    /// Appends an existing object to the list (unchecked). A name already listed adds a fresh
    /// object instead: the first free name + "1" ... + "999", made with its kind's defaults.
    /// Returns the name appended, or none.
    std::optional<std::string> addObject(const std::string& name);
    /// Makes a new object file with its kind's defaults and appends it, checked. Fails when the
    /// name is not a plain file name or the object exists already.
    Result createObject(const std::string& name, ScriptKind kind);
    void deleteObject(std::size_t index);
    /// Swaps the entry with its neighbour; returns where the entry is now.
    std::size_t moveUp(std::size_t index);
    std::size_t moveDown(std::size_t index);
    void setEnabled(std::size_t index, bool enabled);
    /// Renames the object's file and every mention of it in the scripts folder.
    RenameOutcome renameObject(std::size_t index, const std::string& newName);

    /// The object file of a listed entry, or none when it does not exist.
    std::optional<IniFile> readObject(const std::string& name) const;
    /// Writes an edited object back and rebuilds the active objects.
    Result writeObject(const std::string& name, const IniFile& file);
    /// The names of the object files of the objects folder, sorted.
    std::vector<std::string> objectNames() const;

    const std::vector<ScriptEntry>& entries() const { return m_entries; }
    const std::vector<ActiveObject>& activeobjects() const { return m_active; }
    /// The script's file name; empty for a new script.
    const std::string& currentName() const { return m_current; }
    /// "Current Script is: <name>".
    std::string caption() const { return "Current Script is: " + m_shownName; }
    /// What the settings keep as the last script: the file name up to its first dot.
    std::string lastName() const { return m_current.substr(0, m_current.find('.')); }

    /// After every change of the list, the caption or the active objects.
    Signal<> changed;

  private:
    void rebuildobjects();
    // The active object of one object file, or none (said on the status line).
    std::optional<ActiveObject> buildObject(const std::string& name);
    Result newobjectfile(const std::string& name, const ScriptKindInfo& kind);

    std::filesystem::path m_programFolder;
    StatusLine& m_statusLine;
    std::string m_current;
    std::string m_shownName = "NewScript";
    std::vector<ScriptEntry> m_entries;
    std::vector<ActiveObject> m_active;
};

/// True for a name that can be an object's file name: not empty, no folder separator, not
/// "." or "..", no control character.
bool isPlainObjectName(const std::string& name);

}  // namespace nalvo
