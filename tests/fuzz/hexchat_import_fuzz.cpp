// HexChat's "servlist.conf" and "hexchat.conf" as found in a user's folder.
#include "core/settings/import_readers.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/import_checks.h"

namespace nalvo::fuzz {

void fuzzHexchatImport(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool conf = input.flag();
    const std::string_view text = input.rest();
    ImportedSettings imported;
    if (conf)
        readHexchatConf(text, imported);
    else
        readHexchatServlist(text, imported);
    for (const ImportedServer& server : imported.servers)
        require(!server.host.empty(), "a network is kept only with a server", text);
    checkImported(imported, text);
}

}  // namespace nalvo::fuzz
