#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/status_line.h"
#include "core/net/irc_connection.h"
#include "core/net/irc_url.h"
#include "core/net/port_selection.h"
#include "core/net/raw_console.h"
#include "core/net/socket_timeouts.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"
#include "fakes/recording_peers.h"
#include "fakes/recording_prompts.h"

namespace nalvo::test {

/// A connection wired to fakes: the test plays the resolver and the server.
class ConnectionTest : public ::testing::Test {
  protected:
    ConnectionTest()
        : settings(defaultSettings("/nonexistent")),
          raw(time, status, "/nonexistent"),
          timeouts(time),
          connection({sockets, lookup, timeouts, loop, prompts, status, raw, settings, tree, recent,
                      peers}) {
        settings.user.nicks = {"alpha", "beta", "gamma"};
        settings.user.lastNick = "alpha";
        settings.user.email = "al@example.net";
        settings.user.name = "  Al Pha ";
        connection.loadNickname();
        tree.loadText(std::string("SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01") +
                      "6667,7000\x01\x01Net\x01\n\t\t\t$/join #a\\\\\\/join #b\x01\n");
    }

    const ServerNode& hub() { return *tree.root().children[0]->children[0]; }

    /// Connects to the hub and answers the lookup; returns the server's stream.
    FakeStreamSocket& connectToHub() {
        connection.connectToServer(hub());
        EXPECT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 1);
        FakeStreamSocket* stream = sockets.lastStream();
        EXPECT_NE(stream, nullptr);
        return *stream;
    }

    /// Everything sent to the server since the last call, as lines without CR LF.
    std::vector<std::string> sent(FakeStreamSocket& stream) { return lines(stream.takeWritten()); }
    /// The same for the index-th stream made, also once the connection released it.
    std::vector<std::string> sentBy(std::size_t index) { return lines(sockets.writtenBy(index)); }

    static std::vector<std::string> lines(const std::string& bytes) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            lines.push_back(bytes.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        return lines;
    }

    bool statusShows(const std::string& text) const {
        for (const std::string& notice : status.notices())
            if (notice == text) return true;
        return false;
    }

    FakeTime time;
    FakeSocketFactory sockets;
    FakeHostLookup lookup;
    FakeEventLoop loop;
    RecordingPrompts prompts;
    StatusLine status;
    Settings settings;
    RawConsole raw;
    ServerTree tree;
    RecentConnections recent;
    RecordingPeers peers;
    SocketTimeouts timeouts;
    IrcConnection connection;
};

}  // namespace nalvo::test
