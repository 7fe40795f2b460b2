/*
 * Maps stored file names onto the real entries of the file system, ignoring ASCII letter case.
 * resolveFileCase walks a path one component at a time through matchEntry. findFileInFolder checks
 * that a requested name is bare, matches it in one folder, and accepts it only as a regular file
 * whose canonical parent is that folder's canonical path.
 */
#include "core/events/sound_file_lookup.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace nalvo {

namespace fs = std::filesystem;

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The entry of `folder` named `name` in any letter case; when several differ only in case,
// the first in byte order, so the choice does not depend on the directory's order.
std::optional<fs::path> matchEntry(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // An exact name wins without listing the folder; an error from exists counts as false and
    // falls through to the scan.
    if (fs::exists(folder / name, error)) return folder / name;
    const std::string wanted = lowered(name);
    std::optional<std::string> best;
    // Iteration stops quietly at the first error, such as a missing or unreadable folder, which
    // leaves no match.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (lowered(entry) == wanted && (!best || entry < *best)) best = entry;
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

bool liesInside(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path realFile = fs::canonical(file, error);
    if (error) return false;
    const fs::path realFolder = fs::canonical(folder, error);
    if (error) return false;
    // Comparing canonical paths follows symbolic links, so a link whose target lies in another
    // folder fails.
    return realFile.parent_path() == realFolder;
}

}  // namespace

fs::path resolveFileCase(const fs::path& path) {
    std::error_code error;
    // A path that exists is returned as given, with no directory scan.
    if (path.empty() || fs::exists(path, error)) return path;
    fs::path current = path.has_root_path() ? path.root_path() : fs::path(".");
    fs::path built = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        // Dots and empty parts name no entry to match, so they are kept as written:
        // "Sounds/../Ding.WAV" keeps ".." and matches the other two parts.
        if (name.empty() || name == "." || name == "..") {
            current /= part;
            built /= part;
            continue;
        }
        const auto match = matchEntry(current, name);
        // Any component without a match returns the original path, not the partly resolved one.
        if (!match) return path;
        current = *match;
        built /= match->filename();
    }
    return built;
}

std::optional<fs::path> findFileInFolder(const fs::path& folder, std::string_view name) {
    const std::string_view file = trimmed(name);
    // The explicit length 3 puts the null byte into the set; without it the literal would end
    // before it.
    if (file.empty() || file == "." || file == ".." ||
        file.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return std::nullopt;
    auto match = matchEntry(folder, std::string(file));
    if (!match) return std::nullopt;
    std::error_code error;
    if (!fs::is_regular_file(*match, error) || !liesInside(*match, folder)) return std::nullopt;
    return match;
}

}  // namespace nalvo
