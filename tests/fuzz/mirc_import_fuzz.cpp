// mIRC's "mirc.ini" and "servers.ini", and the earlier releases' INI files, as found in a
// user's folder.
#include "core/settings/import_readers.h"
#include "core/settings/ini_file.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/import_checks.h"

namespace nalvo::fuzz {

void fuzzMircImport(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // The first bytes pick one of the readers and whether server entries use the "n" or "sv" key
    // prefix; all bytes after them are the INI text.
    const unsigned reader = input.number(4);
    const bool numberedN = input.flag();
    const std::string_view text = input.rest();
    const IniFile file = IniFile::parse(text);
    ImportedSettings imported;
    switch (reader) {
        case 0:
            readMircSettings(file, imported);
            break;
        case 1:
            readMircServers(file, numberedN ? "n" : "sv", imported);
            break;
        case 2:
            readServerMaster(file, imported);
            break;
        // Every reader number not matched above goes to the earlier-release reader.
        default:
            readEarlierRelease(file, imported);
            break;
    }
    // The same text is also read as one mIRC server line whatever reader ran; its host and name
    // may not be longer than the text they came from.
    const ImportedServer line = parseMircServer(text);
    require(line.host.size() <= text.size() && line.name.size() <= text.size(),
            "a server line's fields come from the line", text);
    // Shared checks then run on whatever the chosen reader filled in.
    checkImported(imported, text);
}

}  // namespace nalvo::fuzz
