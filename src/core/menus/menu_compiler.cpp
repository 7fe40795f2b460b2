/*
 * Turns the lines of the menu-mod editor into a CompiledMenu. The first non-empty line becomes the
 * caption, and each later line becomes an entry placed in a tree by its count of leading dots.
 * Every line that cannot be placed leaves a message in errors and is dropped. After placement, a
 * pass uses hasChildren to flag entries whose command can never run. splitEditorLines produces the
 * line list that compileMenu takes.
 */
#include "core/menus/menu_compiler.h"

#include <algorithm>
#include <array>

#include "core/chat/mirc_codes.h"
#include "core/common/text.h"

namespace nalvo {
namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string at(int line) {
    return "Line " + std::to_string(line) + ": ";
}

}  // namespace

// A linear scan over all entries, so the final pass of compileMenu costs entries squared.
bool CompiledMenu::hasChildren(int index) const {
    for (const Tmenuspec& entry : entries)
        if (entry.parent == index) return true;
    return false;
}

CompiledMenu compileMenu(const std::vector<std::string>& lines) {
    CompiledMenu menu;
    int firstLine = 0;
    std::size_t next = 0;
    for (; next < lines.size(); ++next) {
        // Leading empty lines are skipped; firstLine is 1-based so messages match the editor's
        // numbering.
        menu.caption = expandCodeEscapes(trimBlanks(lines[next]));
        if (!menu.caption.empty()) {
            firstLine = static_cast<int>(next) + 1;
            ++next;
            break;
        }
    }
    // Every line was empty: built stays false and no error is recorded.
    if (menu.caption.empty()) return menu;
    // The check runs after escape expansion, so it looks at the first expanded character.
    if (menu.caption.front() == '.' || menu.caption.front() == '-') {
        menu.errors.push_back(at(firstLine) + "the first line is the menu's caption and " +
                              "must not begin with \".\" or \"-\"; no menu is built.");
        menu.caption.clear();
        return menu;
    }
    menu.built = true;

    // The last entry placed at each depth: an entry hangs under the nearest earlier one of its
    // depth - 1, even when a shallower entry came in between.
    std::array<int, kMaxMenuDepth + 1> lastAtDepth;
    lastAtDepth.fill(-1);
    for (; next < lines.size(); ++next) {
        const int line = static_cast<int>(next) + 1;
        const std::string text = expandCodeEscapes(trimBlanks(lines[next]));
        if (text.empty()) continue;
        Tmenuspec entry;
        entry.line = line;
        // Example: "..Open: /join #x" gives dots 2, caption "Open", command "/join #x". A line of
        // dots only gives dots = size and an empty caption.
        std::size_t dots = text.find_first_not_of('.');
        if (dots == std::string::npos) dots = text.size();
        // Clamping to kMaxMenuDepth + 1 keeps the later lastAtDepth index in range; that depth is
        // then rejected below.
        entry.depth = static_cast<int>(std::min<std::size_t>(dots, kMaxMenuDepth + 1));
        const std::string_view rest = std::string_view(text).substr(dots);
        const std::size_t colon = rest.find(':');
        // Only the first colon splits, so later colons stay in the command; with no colon the
        // whole rest is the caption and the command stays empty.
        entry.caption = std::string(trimBlanks(rest.substr(0, colon)));
        if (colon != std::string_view::npos) entry.command = trimmed(rest.substr(colon + 1));

        if (entry.depth == 0) {
            menu.errors.push_back(at(line) + quoted(entry.caption) +
                                  " has no dot before it; it is not shown.");
            continue;
        }
        if (entry.depth > kMaxMenuDepth) {
            menu.errors.push_back(at(line) + "more than " + std::to_string(kMaxMenuDepth) +
                                  " dots; the entry is not shown.");
            continue;
        }
        if (entry.caption.empty()) {
            menu.errors.push_back(at(line) + "the entry has no caption; it is not shown.");
            continue;
        }
        // Example: ".A", "..B", ".C", "...E" gives E the parent B, because lastAtDepth[2] still
        // holds B after C.
        entry.parent = entry.depth == 1 ? -1 : lastAtDepth[entry.depth - 1];
        if (entry.depth > 1 && entry.parent < 0) {
            menu.errors.push_back(at(line) + quoted(entry.caption) +
                                  " has no entry one level above it; it is not shown.");
            continue;
        }
        // A separator is an entry whose caption is exactly "-".
        if (entry.parent >= 0 && menu.entries[entry.parent].isSeparator()) {
            menu.errors.push_back(at(line) + quoted(entry.caption) +
                                  " hangs under a separator; it is not shown.");
            continue;
        }
        const int index = static_cast<int>(menu.entries.size());
        menu.entries.push_back(entry);
        // Only accepted entries update lastAtDepth, so a rejected line never becomes a parent.
        lastAtDepth[entry.depth] = index;
    }
    // Done after all lines are placed, because children can appear on any later line.
    for (std::size_t index = 0; index < menu.entries.size(); ++index) {
        const Tmenuspec& entry = menu.entries[index];
        if (!entry.command.empty() && menu.hasChildren(static_cast<int>(index)))
            menu.errors.push_back(at(entry.line) + quoted(entry.caption) +
                                  " has entries under it, so its command never runs.");
    }
    return menu;
}

// CR LF counts as one break, and empty lines between breaks are kept: "a\r\n\r\nb\n" gives "a", ""
// and "b".
std::vector<std::string> splitEditorLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // A final line break adds no trailing empty line.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace nalvo
