#include "core/scripts/script_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/common/text.h"
#include "core/scripts/script_kinds.h"
#include "core/settings/ini_file.h"

namespace nalvo {

namespace {

std::optional<long long> readIndex(std::string_view text) {
    const std::string_view digits = trimBlanks(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// The entry keys the file holds, 0 to maxobject, in order and each once.
std::vector<long long> entryIndexes(const IniFile& file) {
    const std::optional<long long> max = readIndex(file.readString(kDataSection, "maxobject", "0"));
    std::vector<long long> indexes;
    if (!max) return indexes;
    for (const std::string& key : file.keys(kDataSection))
        if (const std::optional<long long> index = readIndex(key);
            index && *index >= 0 && *index <= *max && std::to_string(*index) == key)
            indexes.push_back(*index);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

}  // namespace

std::vector<ScriptEntry> readScriptEntries(const IniFile& file) {
    std::vector<ScriptEntry> entries;
    for (const long long index : entryIndexes(file)) {
        const std::string value = file.readString(kDataSection, std::to_string(index), "x");
        ScriptEntry entry;
        entry.enabled = value.empty() || value.front() != '0';
        if (value.size() > 2) entry.name = value.substr(2);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void writeScriptEntries(IniFile& file, const std::vector<ScriptEntry>& entries) {
    file.eraseSection(kDataSection);
    file.writeString(kDataSection, "maxobject",
                     std::to_string(static_cast<long long>(entries.size()) - 1));
    for (std::size_t i = 0; i < entries.size(); ++i)
        file.writeString(kDataSection, std::to_string(i),
                         (entries[i].enabled ? "1," : "0,") + entries[i].name);
}

bool renameScriptEntries(IniFile& file, std::string_view oldName, std::string_view newName) {
    bool changed = false;
    for (const long long index : entryIndexes(file)) {
        const std::string key = std::to_string(index);
        const std::string value = file.readString(kDataSection, key, "x");
        if (value.size() < 2 || !equalsNoCase(std::string_view(value).substr(2), oldName)) continue;
        file.writeString(kDataSection, key, value.substr(0, 2) + std::string(newName));
        changed = true;
    }
    return changed;
}

}  // namespace nalvo
