/*
 * Picks the receive folder for a file from the filter lines. A line's folder is checked for
 * existence only after its pattern matched.
 */
#include "core/dcc/file_filters.h"

#include <system_error>

#include "core/common/text.h"

namespace nalvo {

std::filesystem::path folderByFilters(const std::vector<std::string>& filterLines,
                                      const std::string& fileName,
                                      const std::filesystem::path& fallback) {
    const std::size_t dot = fileName.rfind('.');
    // A name without a dot has an empty extension, which the pattern of a line such as "* /tmp"
    // matches, because dropping its first character leaves an empty pattern.
    const std::string extension =
        toLowerAscii(trimBlanks(dot == std::string::npos ? std::string() : fileName.substr(dot)));
    for (const std::string& line : filterLines) {
        const std::string entry = trimmed(line);
        const std::size_t blank = entry.find(' ');
        if (blank == std::string::npos) continue;
        const std::string pattern = blank > 0 ? entry.substr(1, blank - 1) : std::string();
        if (toLowerAscii(trimBlanks(pattern)) != extension) continue;
        const std::filesystem::path folder(trimmed(entry.substr(blank + 1)));
        std::error_code error;
        // A matching line whose folder does not exist ends the search with fallback; later lines
        // are not tried.
        return std::filesystem::is_directory(folder, error) ? folder : fallback;
    }
    return fallback;
}

}  // namespace nalvo
