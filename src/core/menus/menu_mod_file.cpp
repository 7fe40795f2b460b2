/*
 * Reads and writes menu mod files in INI form. A section MOD has a key maxmod that holds the last
 * line's index, and numbered keys that hold the lines. Parsing reports damage as text and still
 * returns whatever lines it could read. Saving writes the text directly and replaces the file
 * atomically. menuModPath reduces a user-given name to a file inside the folder.
 */
#include "core/menus/menu_mod_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/common/text.h"
#include "core/settings/atomic_file.h"
#include "core/settings/ini_file.h"

namespace nalvo {
namespace {

// Section and key names shared by parsing and serializing; they must agree for a saved file to
// read back.
constexpr std::string_view kSection = "MOD";
constexpr std::string_view kCount = "maxmod";

}  // namespace

MenuModText parseMenuMod(std::string_view fileText) {
    MenuModText text;
    const IniFile file = IniFile::parse(fileText);
    // A missing key reads as "0", which means one line (key "0").
    const std::string count = trimmed(file.readString(kSection, kCount, "0"));
    long long last = 0;
    // from_chars rejects signs and spaces, which is why the text is trimmed first. Example: "12"
    // gives keys 0 to 12, thirteen lines.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), last);
    // Trailing characters, overflow or a negative value leave lines empty and set damage.
    if (error != std::errc() || end != count.data() + count.size() || last < 0) {
        text.damage = "its line count \"" + count + "\" is no number";
        return text;
    }
    // Example: maxmod=5000 sets last to 999, so 1000 lines are read; damage is set but the lines
    // are still returned.
    if (last >= kMaxMenuModLines) {
        text.damage = "it claims " + count + " lines; the first " +
                      std::to_string(kMaxMenuModLines) + " are read";
        last = kMaxMenuModLines - 1;
    }
    for (long long key = 0; key <= last; ++key)
        text.lines.push_back(file.readString(kSection, std::to_string(key), ""));
    return text;
}

// Written line by line: setting each key through an INI file would search the section once
// per line.
std::string serializeMenuMod(const std::vector<std::string>& lines) {
    // An empty list still writes maxmod=0 and "0=", so reading it back gives one empty line.
    const std::size_t count = std::max<std::size_t>(lines.size(), 1);
    std::string text = "[" + std::string(kSection) + "]\n" + std::string(kCount) + "=" +
                       std::to_string(count - 1) + "\n";
    for (std::size_t key = 0; key < count; ++key) {
        std::string line = key < lines.size() ? lines[key] : std::string();
        // A line break inside a line would split it into two entries.
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        text += std::to_string(key) + "=" + line + "\n";
    }
    return text;
}

MenuModText loadMenuModFile(const std::filesystem::path& path) {
    std::error_code missing;
    // The error_code overload does not throw; a failure to check counts as a missing file.
    if (!std::filesystem::exists(path, missing)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // Opening or copying failed: the caller gets no lines and a damage note.
    if (!in || !(bytes << in.rdbuf())) {
        MenuModText text;
        text.damage = "it cannot be read";
        return text;
    }
    return parseMenuMod(bytes.str());
}

Result saveMenuModFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return writeFileAtomically(path, serializeMenuMod(lines));
}

std::filesystem::path menuModPath(const std::filesystem::path& folder, std::string_view name) {
    // filename() keeps only the last part: "../x/y.mod" becomes "y.mod", while "dir/" gives an
    // empty name and is refused.
    const std::filesystem::path leaf = std::filesystem::path(std::string(name)).filename();
    const std::string text = leaf.string();
    if (text.empty() || text == "." || text == "..") return {};
    return folder / leaf;
}

}  // namespace nalvo
