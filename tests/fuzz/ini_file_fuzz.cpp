// An INI file as read from disk: written out again it keeps every line as read, and a value
// written into it reads back, also from the written file.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text.h"
#include "core/settings/ini_file.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

// The text as serialize() gives it back: lines without their trailing CRs, each ending in LF.
std::string linesAsKept(std::string_view text) {
    std::string out;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        out += kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        std::string_view line = takeTextLine(text);
        out += line;
        out += '\n';
    }
    return out;
}

// Section and key names are the program's own: letters, digits and blanks, never empty.
std::string programName(std::string_view text) {
    std::string name;
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
            name += c;
    return trimBlanks(name).empty() ? "k" : name;
}

std::string oneLine(std::string_view text) {
    std::string out(text);
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

}  // namespace

void fuzzIniFile(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The first line names what is written: section, key and value separated by 0x01.
    std::string_view write = input.line();
    const std::string section = programName(write.substr(0, write.find('\x01')));
    write.remove_prefix(std::min(write.size(), write.find('\x01') + 1));
    const std::string key = programName(write.substr(0, write.find('\x01')));
    write.remove_prefix(std::min(write.size(), write.find('\x01') + 1));
    const std::string value(write);
    const std::string_view text = input.rest();

    IniFile file = IniFile::parse(text);
    require(file.serialize() == linesAsKept(text), "every line read is written back as it was",
            text);

    constexpr std::string_view kMissing = "\x01missing";
    file.writeString(section, key, value);
    require(file.readString(section, key, kMissing) == oneLine(value), "a value written reads back",
            text);
    const std::string written = file.serialize();
    const IniFile reread = IniFile::parse(written);
    require(reread.readString(section, key, kMissing) == oneLine(value),
            "a value written reads back from the file", written);
    require(reread.serialize() == written, "a written file reads as written", written);
    const std::vector<std::string> keys = reread.keys(section);
    require(std::any_of(
                keys.begin(), keys.end(),
                [&](const std::string& k) { return equalsNoCase(trimBlanks(k), trimBlanks(key)); }),
            "a key written is listed", written);

    file.eraseSection(section);
    require(file.readString(section, key, kMissing) == kMissing && file.keys(section).empty(),
            "an erased section is gone", text);
}

}  // namespace nalvo::fuzz
