// The archive side of the channel list: the ".chn" files below "logs", reading one back, and
// deleting one.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/common/text.h"
#include "core/settings/channel_listing.h"

namespace nalvo {

namespace {

// An archive of a large network is a few megabytes; anything far beyond is not an archive and
// is read only this far.
constexpr std::streamsize kMaxArchiveBytes = 64 * 1024 * 1024;

bool isArchiveName(std::string_view name) {
    if (name.size() <= 4 || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.front() == '.')
        return false;
    return equalsNoCase(name.substr(name.size() - 4), ".chn");
}

}  // namespace

std::vector<std::string> ChannelListing::archiveFiles(const std::filesystem::path& programFolder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(programFolder / "logs", error)) {
        const std::string name = item.path().filename().string();
        if (isArchiveName(name) && item.is_regular_file(error)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Result ChannelListing::deleteArchive(const std::filesystem::path& programFolder,
                                     std::string_view fileName) {
    if (!isArchiveName(fileName)) return Result::failure("not a channel list archive");
    std::error_code error;
    if (!std::filesystem::remove(programFolder / "logs" / std::string(fileName), error))
        return Result::failure(error ? error.message() : "no such file");
    return Result::success();
}

ChannelListing::LoadEnd ChannelListing::loadArchive(const std::filesystem::path& programFolder,
                                                    std::string_view fileName) {
    clear();
    if (!isArchiveName(fileName)) return LoadEnd::CantOpen;
    std::ifstream file(programFolder / "logs" / std::string(fileName), std::ios::binary);
    if (!file) return LoadEnd::CantOpen;
    std::string text(static_cast<std::size_t>(kMaxArchiveBytes), '\0');
    file.read(text.data(), kMaxArchiveBytes);
    text.resize(static_cast<std::size_t>(file.gcount()));
    return loadArchiveText(text, fileName);
}

ChannelListing::LoadEnd ChannelListing::loadArchiveText(std::string_view text,
                                                        std::string_view fileName) {
    m_entries.clear();
    m_shown.clear();
    const std::string_view countLine = trimBlanks(takeTextLine(text));
    m_gaugeMax = 0;
    if (!countLine.empty() && countLine.size() < 10 &&
        std::all_of(countLine.begin(), countLine.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        m_gaugeMax = std::stoi(std::string(countLine));
    LoadEnd end = LoadEnd::Loaded;
    while (!text.empty()) {
        const std::string_view line = takeTextLine(text);
        if (line.empty()) break;
        if (!matchesKeyword(line)) continue;
        if (line.find(' ') == std::string_view::npos) {
            end = LoadEnd::Stopped;
            break;
        }
        m_entries.emplace_back(line);
        const int users = entryUsers(line);
        if (passes(line, users)) show(std::string(line), users);
    }
    m_received = static_cast<int>(m_entries.size());
    m_gaugeValue = m_gaugeMax;
    if (end == LoadEnd::Loaded) m_label = "Current List: " + std::string(fileName);
    sortShown();
    changed();
    return end;
}

}  // namespace nalvo
