// A menu mod file as read from disk: its lines are bounded, they compile into entries that
// each hang under an entry one level up, and the lines written out read back the same.
#include <algorithm>
#include <string>
#include <vector>

#include "core/menus/menu_compiler.h"
#include "core/menus/menu_mod_file.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// What a written line reads back as: a CR or LF inside it became a blank.
std::vector<std::string> asWritten(std::vector<std::string> lines) {
    for (std::string& line : lines)
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

void fuzzMenuMod(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MenuModText read = parseMenuMod(text);
    require(read.lines.size() <= static_cast<std::size_t>(kMaxMenuModLines),
            "a menu mod holds a bounded number of lines", text);

    const CompiledMenu menu = compileMenu(read.lines);
    require(menu.built || menu.entries.empty(), "no entries without a menu", text);
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
        const Tmenuspec& entry = menu.entries[i];
        require(entry.depth >= 1 && entry.depth <= kMaxMenuDepth, "an entry's depth is 1 to 14",
                text);
        require(!entry.caption.empty(), "an entry has a caption", text);
        require(entry.line >= 2 && static_cast<std::size_t>(entry.line) <= read.lines.size(),
                "an entry names a line after the caption", text);
        if (entry.depth == 1) {
            require(entry.parent == -1, "a first-level entry hangs under the menu", text);
        } else {
            require(entry.parent >= 0 && static_cast<std::size_t>(entry.parent) < i,
                    "an entry hangs under an earlier one", text);
            const Tmenuspec& parent = menu.entries[static_cast<std::size_t>(entry.parent)];
            require(parent.depth == entry.depth - 1 && !parent.isSeparator(),
                    "an entry hangs under an entry one level up", text);
        }
    }

    const std::string written = serializeMenuMod(read.lines);
    const MenuModText again = parseMenuMod(written);
    require(again.damage.empty(), "a written menu mod is not damaged", written);
    require(again.lines == asWritten(read.lines), "the lines written read back", written);
}

}  // namespace nalvo::fuzz
