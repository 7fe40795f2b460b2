/*
 * Reads and edits the theme use list in place, through the vector reference ThemeUses holds, so
 * every change lands in the vector the caller owns. Lookups lower-case both sides before
 * searching. An edit takes two steps: cutUse removes a use from the first entry that contains it,
 * then appendUse adds it to the theme's entry, creating that entry when the theme has none.
 * displayLines and deleteUse translate between the stored markers and the captions the editor
 * shows.
 */
#include "core/themes/theme_uses.h"

#include "core/common/text.h"

namespace nalvo {
namespace {

// The target word a default use carries. themeFor builds its default key from it, and displayLines
// compares against it without regard to case.
constexpr std::string_view kDefaultTarget = "!unused!";

// Markers are lower case because themeFor compares them with lower-cased entries. The final return
// only covers a target outside the enumerators.
std::string_view marker(ThemeTarget target) {
    switch (target) {
        case ThemeTarget::Channel:
            return "ch";
        case ThemeTarget::Private:
            return "pc";
        case ThemeTarget::Dcc:
            return "dc";
    }
    return "ch";
}

// The theme name is the text before the first comma, or the whole entry when it has no uses.
std::string_view nameOf(std::string_view entry) {
    return entry.substr(0, entry.find(','));
}

}  // namespace

std::string ThemeUses::themeFor(ThemeTarget target, std::string_view name) const {
    if (m_entries.empty()) return {};
    const std::string key = "," + std::string(marker(target)) + toLowerAscii(name);
    const std::string defaultKey = "," + std::string(marker(target)) + std::string(kDefaultTarget);
    // Index 0 stands in when no entry holds the kind's default. The loop keeps overwriting it, so
    // the last entry with a default wins, while a target match returns at once. For example,
    // looking up #help in ["dark,CH!unused!", "blue,CH#help"] matches ",ch#help" in the second
    // entry and gives "blue".
    std::size_t defaultEntry = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string lower = toLowerAscii(m_entries[i]);
        if (lower.find(defaultKey) != std::string::npos) defaultEntry = i;
        if (lower.find(key) != std::string::npos) return std::string(nameOf(m_entries[i]));
    }
    return std::string(nameOf(m_entries[defaultEntry]));
}

void ThemeUses::addUse(std::string_view theme, ThemeUseKind kind, std::string_view target) {
    std::string use;
    switch (kind) {
        case ThemeUseKind::ChannelDefault:
            use = ",CH!unused!";
            break;
        case ThemeUseKind::PrivateDefault:
            use = ",PC!unused!";
            break;
        case ThemeUseKind::DccDefault:
            use = ",DC!unused!";
            break;
        case ThemeUseKind::Channel:
        case ThemeUseKind::Private:
        case ThemeUseKind::Dcc: {
            // Blanks around the target are dropped, so a target that is all blanks adds nothing.
            const std::string_view name = trimBlanks(target);
            if (name.empty()) return;
            const char* prefix = kind == ThemeUseKind::Channel   ? ",CH"
                                 : kind == ThemeUseKind::Private ? ",PC"
                                                                 : ",DC";
            use = prefix + std::string(name);
            break;
        }
    }
    // Cutting first moves the use: the first entry holding it loses it. Adding to a theme that
    // already had the use leaves one copy rather than two.
    cutUse(use);
    appendUse(theme, use);
}

bool ThemeUses::cutUse(std::string_view use) {
    const std::string lowerUse = toLowerAscii(use);
    for (std::string& entry : m_entries) {
        const std::size_t at = toLowerAscii(entry).find(lowerUse);
        if (at == std::string::npos) continue;
        // Erases exactly the use's length at the case-insensitive match. Lower-casing ASCII keeps
        // lengths, so the offset is the same in the original text. An entry left with only its
        // name stays in the list.
        entry.erase(at, use.size());
        return true;
    }
    return false;
}

void ThemeUses::appendUse(std::string_view theme, std::string_view use) {
    const std::string name = toLowerAscii(theme);
    for (std::string& entry : m_entries) {
        // Entry names are stored lower case, so the lower-cased theme matches; an add to "BlueSky"
        // extends "bluesky,...".
        if (nameOf(entry) == name) {
            entry += use;
            return;
        }
    }
    m_entries.push_back(name + std::string(use));
}

bool ThemeUses::deleteUse(std::string_view line) {
    struct Shown {
        std::string_view caption;
        std::string_view use;
    };
    static constexpr Shown kShown[] = {{"Channel ", ",CH"}, {"Private: ", ",PC"}, {"DCC: ", ",DC"}};
    // Default lines are refused before the caption test, because "Channel Default" starts with
    // "Channel " and would otherwise cut ",CHDefault".
    if (line == "Channel Default" || line == "Private Default" || line == "DCC Default")
        return false;
    for (const Shown& shown : kShown) {
        if (!line.starts_with(shown.caption)) continue;
        const std::string use =
            std::string(shown.use) + std::string(line.substr(shown.caption.size()));
        return cutUse(use);
    }
    return false;
}

std::vector<std::string> ThemeUses::displayLines(std::string_view theme) const {
    const std::string name = toLowerAscii(theme);
    std::vector<std::string> lines;
    for (const std::string& entry : m_entries) {
        if (nameOf(entry) != name) continue;
        std::string_view rest(entry);
        rest.remove_prefix(nameOf(entry).size());
        while (!rest.empty()) {
            // Each use runs from after its comma to the next comma. For example,
            // "bluesky,CH!unused!,CH#help" gives "Channel Default" and then "Channel #help".
            // Markers other than CH, PC and DC add no line.
            rest.remove_prefix(1);  // the comma
            const std::string_view use = rest.substr(0, rest.find(','));
            rest.remove_prefix(use.size());
            const std::string upper = toUpperAscii(use.substr(0, 2));
            const std::string_view target = use.size() > 2 ? use.substr(2) : std::string_view();
            const bool isDefault = equalsNoCase(target, kDefaultTarget);
            if (upper == "CH")
                lines.push_back(isDefault ? "Channel Default" : "Channel " + std::string(target));
            else if (upper == "PC")
                lines.push_back(isDefault ? "Private Default" : "Private: " + std::string(target));
            else if (upper == "DC")
                lines.push_back(isDefault ? "DCC Default" : "DCC: " + std::string(target));
        }
        // Only the first entry for the theme is listed.
        break;
    }
    return lines;
}

}  // namespace nalvo
