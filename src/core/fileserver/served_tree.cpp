/*
 * Maps a visitor's folder path, a list of plain names below the configured root, onto disk while
 * keeping every result inside the canonical root. locate joins the names onto the canonical root
 * and checks that the place still lies within it once links are resolved; find and list build on
 * locate and apply the same check to each entry they consider. isPlainName rejects separators, dot
 * names, control bytes and drive prefixes before any name is joined to a path.
 */
#include "core/fileserver/served_tree.h"

#include <algorithm>

#include "core/common/text.h"

namespace nalvo {

namespace {

// Longer than any name a file system keeps.
constexpr std::size_t kMaxName = 255;

// Calls visit with each entry of folder; false when the folder cannot be read to its end.
template <typename Visit>
bool forEachEntry(const std::filesystem::path& folder, Visit visit) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A visitor returning false stops the walk early, which still counts as a full read; an error
    // on opening or on any step ends the loop and gives false.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (!visit(*it)) return true;
    return !error;
}

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

bool ServedTree::isPlainName(std::string_view name) {
    // Names longer than kMaxName bytes are refused outright.
    if (name.empty() || name.size() > kMaxName || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    if (std::any_of(name.begin(), name.end(), isControl)) return false;
    // "c:" and the like name a drive elsewhere; here they are no file of the root's.
    return !(name.size() >= 2 && name[1] == ':');
}

std::string ServedTree::shown(const ServedFolder& at) {
    // {"music", "rock"} is shown as "/music/rock/", and the root as "/"; the root's place on disk
    // never appears.
    std::string text = "/";
    for (const std::string& name : at)
        text += name + "/";
    return text;
}

std::optional<std::filesystem::path> ServedTree::canonicalRoot() const {
    std::error_code error;
    // canonical resolves links and fails on a missing path, so an empty or absent root gives
    // nullopt and every listing or lookup fails.
    std::filesystem::path root = std::filesystem::canonical(m_root, error);
    if (error || !std::filesystem::is_directory(root, error)) return std::nullopt;
    return root;
}

bool ServedTree::within(const std::filesystem::path& root, const std::filesystem::path& place) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(place, error);
    if (error) return false;
    // Compares whole path components: for root /srv/files, /srv/files2/x fails at "files2" versus
    // "files", where a plain string prefix check would accept it.
    auto placePart = real.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++placePart)
        if (placePart == real.end() || *placePart != *rootPart) return false;
    return true;
}

std::optional<std::filesystem::path> ServedTree::locate(const ServedFolder& at) const {
    const std::optional<std::filesystem::path> root = canonicalRoot();
    if (!root) return std::nullopt;
    std::filesystem::path place = *root;
    for (const std::string& name : at) {
        // Each stored name is checked again, so a path holding a separator or ".." never reaches
        // the join.
        if (!isPlainName(name)) return std::nullopt;
        place /= name;
    }
    std::error_code error;
    if (!within(*root, place) || !std::filesystem::is_directory(place, error)) return std::nullopt;
    return place;
}

std::optional<std::string> ServedTree::find(const ServedFolder& at, std::string_view name,
                                            bool wantFolder) const {
    if (!isPlainName(name)) return std::nullopt;
    const std::optional<std::filesystem::path> folder = locate(at);
    const std::optional<std::filesystem::path> root = canonicalRoot();
    if (!folder || !root) return std::nullopt;
    const auto fits = [&](const std::string& real) {
        std::error_code error;
        const std::filesystem::path place = *folder / real;
        const bool kindFits = wantFolder ? std::filesystem::is_directory(place, error)
                                         : std::filesystem::is_regular_file(place, error);
        return kindFits && within(*root, place);
    };
    // The exact name is tried first; otherwise the folder is scanned for a case-insensitive match,
    // and the first one in directory order wins.
    if (fits(std::string(name))) return std::string(name);
    std::optional<std::string> found;
    forEachEntry(*folder, [&](const std::filesystem::directory_entry& entry) {
        const std::string real = entry.path().filename().string();
        if (isPlainName(real) && equalsNoCase(real, name) && fits(real)) found = real;
        // Returning false once a match is found ends the scan.
        return !found;
    });
    return found;
}

std::optional<std::vector<ServedEntry>> ServedTree::list(const ServedFolder& at) const {
    const std::optional<std::filesystem::path> folder = locate(at);
    const std::optional<std::filesystem::path> root = canonicalRoot();
    if (!folder || !root) return std::nullopt;
    std::vector<ServedEntry> entries;
    const bool whole = forEachEntry(*folder, [&](const std::filesystem::directory_entry& entry) {
        ServedEntry served{entry.path().filename().string(), false, std::nullopt};
        // Entries with unusual names or leading outside the root are skipped silently rather than
        // failing the listing.
        if (!isPlainName(served.name) || !within(*root, entry.path())) return true;
        std::error_code kindError;
        if (std::filesystem::is_directory(entry.path(), kindError)) {
            served.folder = true;
        } else if (std::filesystem::is_regular_file(entry.path(), kindError)) {
            std::error_code sizeError;
            const std::uintmax_t size = std::filesystem::file_size(entry.path(), sizeError);
            if (!sizeError) served.size = size;
        } else {
            return true;  // sockets, devices, broken links
        }
        entries.push_back(std::move(served));
        return true;
    });
    // A folder that cannot be read to its end gives no listing rather than a partial one.
    if (!whole) return std::nullopt;
    std::sort(entries.begin(), entries.end(), [](const ServedEntry& a, const ServedEntry& b) {
        // Sorted by ASCII-lowercased name, so "B.txt" comes after "a.txt".
        return toLowerAscii(a.name) < toLowerAscii(b.name);
    });
    return entries;
}

}  // namespace nalvo
