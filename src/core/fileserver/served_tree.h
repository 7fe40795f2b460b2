#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// A folder below the served root, as the names of the folders leading to it (none: the root).
using ServedFolder = std::vector<std::string>;

/// One entry of a served folder as a visitor sees it.
struct ServedEntry {
    std::string name;  ///< the real name on disk
    bool folder = false;
    std::optional<std::uint64_t> size;  ///< files only; nothing when it cannot be read
};

/// The folder tree the file server offers. Visitors name one entry at a time; a name reaches
/// the disk only when it is a plain name found among the folder's real entries, and an entry
/// counts only when it resolves (symbolic links followed) to a place inside the root. So no
/// "..", separator, absolute path, drive prefix or control character gets through, and a link
/// pointing out of the root is neither listed nor followed.
class ServedTree {
  public:
    explicit ServedTree(std::filesystem::path root) : m_root(std::move(root)) {}

    /// A name a visitor may use for an entry: one path component, printable, not "." or "..".
    static bool isPlainName(std::string_view name);
    /// The folder as a visitor sees it: "/" for the root, "/music/live/" below it. The root's
    /// own place on disk is never shown.
    static std::string shown(const ServedFolder& at);

    /// The place on disk of the folder, when it is still a folder inside the root.
    std::optional<std::filesystem::path> locate(const ServedFolder& at) const;
    /// The real name of the entry of folder `at` that name stands for (exact match first,
    /// then without regard to case), when it is a folder (or a file) inside the root.
    std::optional<std::string> find(const ServedFolder& at, std::string_view name,
                                    bool wantFolder) const;
    /// The entries of the folder that a visitor may see, ordered by name without regard to
    /// case; nothing when the folder cannot be listed.
    std::optional<std::vector<ServedEntry>> list(const ServedFolder& at) const;

  private:
    std::optional<std::filesystem::path> canonicalRoot() const;
    static bool within(const std::filesystem::path& root, const std::filesystem::path& place);

    std::filesystem::path m_root;
};

}  // namespace nalvo
