#pragma once

#include <string_view>

#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/settings_import.h"
#include "fuzz/fuzz_checks.h"

namespace nalvo::fuzz {

// What any reader found goes into the lists without breaking the server list file: the tree
// written out reads back with the same nodes, and no imported text holds a line break.
inline void checkImported(const ImportedSettings& imported, std::string_view input) {
    ServerTree tree;
    Settings settings;
    const std::string report = applyImport(imported, "Fuzz", tree, settings);
    require(!report.empty(), "an import reports what it did", input);
    ServerTree reread;
    reread.loadText(tree.saveText());
    require(reread.nodeCount() == tree.nodeCount(), "imported servers keep the list file whole",
            input);
    for (const std::string& nick : settings.user.nicks)
        require(nick.find_first_of("\r\n") == std::string::npos, "nicknames stay one line", input);
    require(settings.notify.notifies.find_first_of("\r\n") == std::string::npos,
            "notify entries stay one line", input);
}

}  // namespace nalvo::fuzz
