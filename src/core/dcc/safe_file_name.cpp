#include "core/dcc/safe_file_name.h"

#include <algorithm>
#include <system_error>

#include "core/common/text.h"

namespace nalvo {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts text to at most `bytes`, never inside a UTF-8 sequence.
std::string cutBetweenCharacters(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && isContinuationByte(text[end]))
        --end;
    text.resize(end);
    return text;
}

bool isTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string safeBaseName(std::string_view offered) {
    const std::size_t slash = offered.find_last_of("/\\");
    if (slash != std::string_view::npos) offered.remove_prefix(slash + 1);
    std::string name;
    for (const char c : offered) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"') continue;
        name += c;
    }
    name = trimmed(name);
    name.erase(0, name.find_first_not_of(". "));
    if (name.size() > kMaxReceivedNameBytes) {
        const std::size_t dot = name.rfind('.');
        std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        if (extension.size() > 16) extension.clear();
        name =
            cutBetweenCharacters(
                name.substr(0, dot == std::string::npos || extension.empty() ? name.size() : dot),
                kMaxReceivedNameBytes - extension.size()) +
            extension;
    }
    return name.empty() ? std::string("file") : name;
}

std::filesystem::path freeFilePath(const std::filesystem::path& folder, const std::string& name,
                                   const std::vector<std::filesystem::path>& taken) {
    const auto isFree = [&](const std::filesystem::path& path) {
        return !isTaken(path) && std::find(taken.begin(), taken.end(), path) == taken.end();
    };
    std::filesystem::path path = folder / name;
    if (isFree(path)) return path;
    // The number goes before the last extension, the one that opens the file.
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    for (int n = 1;; ++n) {
        path = folder / (stem + " (" + std::to_string(n) + ")" + extension);
        if (isFree(path)) return path;
    }
}

}  // namespace nalvo
