#include "core/settings/ini_file.h"
#include "core/common/text.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "core/settings/atomic_file.h"

namespace nalvo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool sameName(std::string_view a, std::string_view b) {
    return equalsNoCase(trimBlanks(a), trimBlanks(b));
}

// The form under which sameName finds a name in the index.
std::string foldName(std::string_view name) {
    return toLowerAscii(trimBlanks(name));
}

std::string oneLine(std::string_view text) {
    std::string result(text);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return result;
}

// A header is a line whose first non-blank character is "["; its name runs to the first "]"
// (or to the end of a line that lacks one).
bool parseHeader(std::string_view line, std::string& name) {
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') return false;
    std::string_view inside = trimmed.substr(1);
    inside = inside.substr(0, inside.find(']'));
    name = std::string(trimBlanks(inside));
    return true;
}

bool isBlankLine(std::string_view line) {
    return trimBlanks(line).empty();
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile file;
    if (text.starts_with(kByteOrderMark)) {
        file.m_byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        std::string_view line = takeTextLine(text);

        std::string name;
        if (parseHeader(line, name)) {
            file.m_sections.push_back({std::string(line), std::move(name), {}});
            continue;
        }
        if (file.m_sections.empty()) {
            file.m_preamble.emplace_back(line);
            continue;
        }
        Line parsed;
        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos
                                         ? std::string_view{}
                                         : trimBlanks(line.substr(0, equals));
        // Comments and lines without a key are kept but never read.
        if (key.empty() || key.front() == ';') {
            parsed.text = std::string(line);
        } else {
            parsed.text = std::string(line.substr(0, equals));
            parsed.key = std::string(key);
            parsed.value = std::string(line.substr(equals + 1));
            parsed.isEntry = true;
        }
        file.m_sections.back().lines.push_back(std::move(parsed));
    }
    file.rebuildIndex();
    return file;
}

void IniFile::rebuildIndex() {
    m_index.clear();
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const auto [found, fresh] = m_index.try_emplace(foldName(m_sections[s].name));
        if (fresh) found->second.firstSection = s;
        const std::vector<Line>& lines = m_sections[s].lines;
        for (std::size_t l = 0; l < lines.size(); ++l)
            if (lines[l].isEntry) found->second.entries.try_emplace(foldName(lines[l].key), s, l);
    }
}

std::string IniFile::serialize() const {
    std::string text;
    if (m_byteOrderMark) text += kByteOrderMark;
    for (const std::string& line : m_preamble)
        text += line + '\n';
    for (const Section& section : m_sections) {
        text += section.header + '\n';
        for (const Line& line : section.lines) {
            text += line.text;
            if (line.isEntry) text += '=' + line.value;
            text += '\n';
        }
    }
    return text;
}

Result IniFile::loadFile(const std::filesystem::path& path) {
    *this = IniFile{};
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return Result::success();
    Result failure = Result::failure("Can't read " + path.string());
    if (error || !std::filesystem::is_regular_file(status)) return failure;
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure;
    std::string text;
    std::array<char, 65536> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return failure;
    *this = parse(text);
    return Result::success();
}

Result IniFile::saveFile(const std::filesystem::path& path) const {
    return writeFileAtomically(path, serialize());
}

template <class Self>
auto IniFile::findEntryIn(Self& self, std::string_view section, std::string_view key)
    -> decltype(&self.m_sections.front().lines.front()) {
    const auto names = self.m_index.find(foldName(section));
    if (names == self.m_index.end()) return nullptr;
    const auto entry = names->second.entries.find(foldName(key));
    if (entry == names->second.entries.end()) return nullptr;
    return &self.m_sections[entry->second.first].lines[entry->second.second];
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const Line* line = findEntryIn(*this, section, key);
    return line ? line->value : std::string(fallback);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string cleanSection = oneLine(trimBlanks(section));
    const std::string cleanKey = oneLine(trimBlanks(key));
    if (Line* found = findEntryIn(*this, cleanSection, cleanKey)) {
        found->value = oneLine(value);
        return;
    }
    const auto [names, fresh] = m_index.try_emplace(foldName(cleanSection));
    if (fresh) {
        // Keep a blank line between sections, as people write them by hand.
        if (!m_sections.empty() && !m_sections.back().lines.empty() &&
            !isBlankLine(m_sections.back().lines.back().text))
            m_sections.back().lines.push_back({});
        else if (m_sections.empty() && !m_preamble.empty() && !isBlankLine(m_preamble.back()))
            m_preamble.emplace_back();
        m_sections.push_back({"[" + cleanSection + "]", cleanSection, {}});
        names->second.firstSection = m_sections.size() - 1;
    }
    // A new key goes after the section's last non-blank line, before its separating blanks.
    auto& lines = m_sections[names->second.firstSection].lines;
    auto insertAt = lines.end();
    while (insertAt != lines.begin() && !std::prev(insertAt)->isEntry &&
           isBlankLine(std::prev(insertAt)->text))
        --insertAt;
    const auto position = static_cast<std::size_t>(insertAt - lines.begin());
    lines.insert(insertAt, Line{cleanKey, cleanKey, oneLine(value), true});
    names->second.entries.try_emplace(foldName(cleanKey), names->second.firstSection, position);
}

void IniFile::eraseSection(std::string_view section) {
    if (std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, section); }) > 0)
        rebuildIndex();
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> result;
    for (const Section& candidate : m_sections) {
        if (!sameName(candidate.name, section)) continue;
        for (const Line& line : candidate.lines)
            if (line.isEntry) result.push_back(line.key);
    }
    return result;
}

}  // namespace nalvo
