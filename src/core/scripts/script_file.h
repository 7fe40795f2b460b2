#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

class IniFile;

/// One line of a script: an object's name (without ".obj") and whether it is enabled.
struct ScriptEntry {
    std::string name;
    bool enabled = true;
    bool operator==(const ScriptEntry&) const = default;
};

/// The entries of a script file in list order. Entry i is key "i" of section DATA for i from 0
/// to "maxobject"; a missing key gives an entry without a name. Only the keys the file holds
/// are visited, so a huge maxobject costs nothing.
std::vector<ScriptEntry> readScriptEntries(const IniFile& file);
/// Rewrites section DATA with maxobject and one "<flag>,<name>" key per entry.
void writeScriptEntries(IniFile& file, const std::vector<ScriptEntry>& entries);
/// Renames every entry of file named oldName (without regard to case) to newName, keeping its
/// flag. True when something changed.
bool renameScriptEntries(IniFile& file, std::string_view oldName, std::string_view newName);

}  // namespace nalvo
