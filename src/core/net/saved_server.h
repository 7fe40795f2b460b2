#pragma once

#include <optional>
#include <string_view>

#include "core/settings/server_record.h"

namespace nalvo {

class ServerTree;

/// The server list's entry for an address typed or clicked as host and port: the first server
/// whose address is the host (without regard to case) and whose port list holds the port,
/// with or without its TLS mark. Nothing when the list has no such server.
std::optional<ServerRecord> savedServerFor(ServerTree& tree, std::string_view host, int port);

}  // namespace nalvo
