// nalvo.ini as another program or a damaged disk may leave it: every setting is read within
// the range its control allows, and saving what was read then reading it again changes
// nothing.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/settings/ini_file.h"
#include "core/settings/settings.h"
#include "core/settings/settings_store.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

namespace {

void checkRanges(const Settings& s, std::string_view text) {
    require(s.ignore.ignoreTime >= 0 && s.ignore.ignoreTime < kIgnoreTimeChoices &&
                s.dcc.chatInboundAction >= 0 && s.dcc.chatInboundAction < 3 &&
                s.dcc.fileInboundAction >= 0 && s.dcc.fileInboundAction < 3,
            "a choice read from the settings is one of its choices", text);
    require(s.ignore.floodLines >= 1 && s.ignore.floodLines <= 100 && s.fileServer.ratio >= 1 &&
                s.fileServer.maxUsers >= 1 && s.fileServer.maxGets >= 1 &&
                s.fileServer.maxIdle >= 1 && s.fileServer.messageTimedDelay >= 1 &&
                s.fileServer.messageTimedDelay <= 120 && s.servers.serverListBookmark >= 0,
            "a number read from the settings lies in its range", text);
}

}  // namespace

void fuzzSettingsStore(const std::uint8_t* data, std::size_t size) {
    // A CR inside a line is a value's own byte, which writing turns into a blank; only line
    // ends are compared here.
    std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) {
        if (at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        else
            text.erase(at, 1);
    }
    const std::filesystem::path folder = "/home/user/.config/nalvoirc";

    IniFile file = IniFile::parse(text);
    const Settings settings = LoadSettings(file, folder);
    checkRanges(settings, text);

    SaveSettings(file, settings);
    const std::string saved = file.serialize();
    const Settings reread = LoadSettings(IniFile::parse(saved), folder);
    // A blank filter or alias line is saved as a gap in the numbering.
    Settings expected = settings;
    for (auto* lines : {&expected.filters.lines, &expected.aliases.lines})
        std::erase_if(*lines, [](const std::string& line) {
            return std::all_of(line.begin(), line.end(),
                               [](char c) { return static_cast<unsigned char>(c) <= ' '; });
        });
    require(reread == expected, "settings saved and read again are the same", text);
}

}  // namespace nalvo::fuzz
