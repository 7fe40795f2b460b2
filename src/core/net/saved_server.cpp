#include "core/net/saved_server.h"

#include <charconv>

#include "core/common/text.h"
#include "core/net/port_selection.h"
#include "core/settings/server_tree.h"

namespace nalvo {

namespace {

bool listsPort(std::string_view portList, int port) {
    for (std::string_view entry : portListEntries(portList)) {
        if (entry.starts_with('+')) entry.remove_prefix(1);
        int listed = 0;
        const auto [end, error] =
            std::from_chars(entry.data(), entry.data() + entry.size(), listed);
        if (error == std::errc() && end == entry.data() + entry.size() && listed == port)
            return true;
    }
    return false;
}

}  // namespace

std::optional<ServerRecord> savedServerFor(ServerTree& tree, std::string_view host, int port) {
    for (int index = 0; index < tree.nodeCount(); ++index) {
        const ServerNode* node = tree.nodeAt(index);
        if (!node || tree.kind(*node) != ServerNodeKind::Server) continue;
        ServerRecord record = tree.record(*node);
        if (equalsNoCase(trimBlanks(record.address), host) && listsPort(record.ports, port))
            return record;
    }
    return std::nullopt;
}

}  // namespace nalvo
