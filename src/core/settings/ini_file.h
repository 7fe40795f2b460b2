#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/common/result.h"

namespace nalvo {

/// A classic INI file held in memory: "[section]" header lines followed by "key=value" lines.
///
/// Section and key names match without regard to case (ASCII) and without surrounding blanks.
/// A value is everything after the first "=" of its line, byte for byte (no trimming, no
/// re-encoding); only the CRs at the line's end are dropped. Lines that are neither headers nor
/// entries (comments, blank lines, text without "=") are ignored by reads but kept, like every
/// unknown section and key, in their place when the file is written again. When a section or
/// key occurs twice, reads and writes use the first occurrence. Section and key names given
/// by callers are the program's own and hold no "=" or "]".
class IniFile {
  public:
    /// Builds the file from its text.
    static IniFile parse(std::string_view text);
    /// The file's text: untouched lines as they were read, lines ending in LF.
    std::string serialize() const;

    /// Replaces the contents with the file at path. A missing file gives an empty IniFile and
    /// success; a file that exists but cannot be read fails and leaves the contents empty.
    Result loadFile(const std::filesystem::path& path);
    /// Writes the contents to path atomically.
    Result saveFile(const std::filesystem::path& path) const;

    /// The value of key in section, or fallback when either is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    /// Sets key in section, appending the key to its section (or a new section at the end of
    /// the file) when missing. CR and LF in any argument become blanks so that a value can
    /// never break the file into extra lines.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    /// Removes every occurrence of section with all its lines.
    void eraseSection(std::string_view section);
    /// The key names of section in file order, as spelled in the file.
    std::vector<std::string> keys(std::string_view section) const;

  private:
    struct Line {
        std::string text;  // the whole line for non-entries; the part before "=" for entries
        std::string key;   // trimmed key; empty for non-entries
        std::string value;
        bool isEntry = false;
    };
    struct Section {
        std::string header;  // header line as read
        std::string name;
        std::vector<Line> lines;
    };

    // Where the first section of a name and the first entry of each of its keys lie, so that
    // reads and writes cost the same in a file of a million lines as in one of ten. Positions
    // rather than pointers keep copies of the file valid; a new entry only ever moves blank
    // lines, so positions stay true until a section is erased.
    struct SectionIndex {
        std::size_t firstSection = 0;
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> entries;
    };

    // The first entry of key in any section named section; shared by const and non-const use.
    template <class Self>
    static auto findEntryIn(Self& self, std::string_view section, std::string_view key)
        -> decltype(&self.m_sections.front().lines.front());
    void rebuildIndex();

    bool m_byteOrderMark = false;
    std::vector<std::string> m_preamble;  // lines before the first header, kept as they are
    std::vector<Section> m_sections;
    std::unordered_map<std::string, SectionIndex> m_index;  // by folded section name
};

}  // namespace nalvo
