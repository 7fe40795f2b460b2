// irssi's "config" as found in a user's folder: nesting, quotes and comments in any state.
#include "core/settings/import_readers.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/import_checks.h"

namespace nalvo::fuzz {

void fuzzIrssiImport(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string_view text = input.rest();
    ImportedSettings imported;
    readIrssiConfig(text, imported);
    for (const ImportedServer& server : imported.servers)
        require(!server.host.empty(), "a server is kept only with an address", text);
    checkImported(imported, text);
}

}  // namespace nalvo::fuzz
