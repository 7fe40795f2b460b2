#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// One entry of the user's own menu (the program's `tmenuspec`): its caption, its depth (the
/// number of leading dots) and the command line it runs.
struct Tmenuspec {
    std::string caption;
    int depth = 0;
    std::string command;
    /// The entry it hangs under, -1 for the user menu itself.
    int parent = -1;
    /// The line of the text box it came from, from 1.
    int line = 0;

    bool isSeparator() const { return caption == "-"; }
    bool operator==(const Tmenuspec&) const = default;
};

/// The user's menu built from the lines of the menu-mod editor, with what the compiler has to
/// say about lines it could not place. Only entries that show are kept.
struct CompiledMenu {
    /// False when no user menu is built (no lines, or a first line starting with "." or "-").
    bool built = false;
    std::string caption;
    std::vector<Tmenuspec> entries;
    std::vector<std::string> errors;

    /// Whether an entry has entries under it (it shows as a submenu).
    bool hasChildren(int index) const;
};

/// The deepest entry: fourteen dots.
inline constexpr int kMaxMenuDepth = 14;

/// Compiles the lines of the editor: each is trimmed and its code escapes expanded, empty
/// lines are dropped; the first is the menu's caption; every further line is an entry whose
/// leading dots give its depth and whose text up to the first ":" is its caption, the rest its
/// command. An entry of depth d hangs under the nearest earlier entry of depth d - 1.
CompiledMenu compileMenu(const std::vector<std::string>& lines);

/// Splits the editor's text into its lines (LF, CR LF or CR ends a line).
std::vector<std::string> splitEditorLines(std::string_view text);

}  // namespace nalvo
