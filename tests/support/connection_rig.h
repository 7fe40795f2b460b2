#pragma once

#include <string>

#include "core/chat/status_line.h"
#include "core/net/irc_connection.h"
#include "core/net/raw_console.h"
#include "core/net/socket_timeouts.h"
#include "core/ports/clock.h"
#include "core/ports/host_lookup.h"
#include "core/ports/prompts.h"
#include "core/ports/socket.h"
#include "core/ports/timer.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"
#include "fakes/recording_prompts.h"

namespace nalvo::test {

/// The ports a connection runs on: the fakes in unit tests and benchmarks, the Qt adapters in
/// integration tests.
struct ConnectionPorts {
    SocketFactory& sockets;
    HostLookup& lookup;
    TimerFactory& timers;
    Clock& clock;
    Prompts& prompts;
};

/// The ports as fakes: the test plays the resolver, the server and the clock.
struct FakeConnectionPorts {
    ConnectionPorts ports() { return {sockets, lookup, time, time, prompts}; }

    FakeTime time;
    FakeSocketFactory sockets;
    FakeHostLookup lookup;
    RecordingPrompts prompts;
};

/// The IRC connection with what surrounds it in the client (status line, settings, raw
/// console, server tree, recent list, time-outs), handing its lines to `peers`. The user is
/// "alpha" with the nicknames given, no program folder.
struct ConnectionRig {
    ConnectionRig(ConnectionPorts ports, ConnectionPeers& peers,
                  std::vector<std::string> nicks = {"alpha", "beta", "gamma"})
        : settings(defaultSettings("/nonexistent")),
          raw(ports.clock, status, "/nonexistent"),
          timeouts(ports.timers),
          connection({ports.sockets, ports.lookup, timeouts, ports.prompts, status, raw, settings,
                      tree, recent, peers, ports.timers, ports.clock}) {
        settings.user.nicks = std::move(nicks);
        settings.user.lastNick = settings.user.nicks.front();
        connection.loadNickname();
    }

    bool statusShows(const std::string& text) const {
        for (const std::string& notice : status.notices())
            if (notice == text) return true;
        return false;
    }

    StatusLine status;
    Settings settings;
    RawConsole raw;
    ServerTree tree;
    RecentConnections recent;
    SocketTimeouts timeouts;
    IrcConnection connection;
};

}  // namespace nalvo::test
