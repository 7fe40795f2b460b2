#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/batch_loop.h"
#include "core/net/irc_url.h"
#include "core/net/port_selection.h"
#include "fakes/recording_peers.h"
#include "support/connection_rig.h"

namespace nalvo::test {

struct RecordedPeers {
    RecordingPeers peers;
};

/// A connection wired to fakes: the test plays the resolver and the server.
class ConnectionTest : public ::testing::Test,
                       protected FakeConnectionPorts,
                       protected RecordedPeers,
                       protected ConnectionRig {
  protected:
    ConnectionTest() : ConnectionRig(ports(), peers) {
        settings.user.email = "al@example.net";
        settings.user.name = "  Al Pha ";
        tree.loadText(std::string("SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01") +
                      "6667,7000\x01\x01Net\x01\n\t\t\t$/join #a\\\\\\/join #b\x01\n");
    }

    const ServerNode& hub() { return *tree.root().children[0]->children[0]; }

    /// Connects to the hub and answers the lookup; returns the server's stream.
    FakeStreamSocket& connectToHub() {
        connection.ConnectToSelectedServer(hub());
        EXPECT_EQ(lookup.resolve("irc.example.net", "192.0.2.7"), 1);
        FakeStreamSocket* stream = sockets.lastStream();
        EXPECT_NE(stream, nullptr);
        return *stream;
    }

    /// Everything sent to the server since the last call, as lines without CR LF.
    std::vector<std::string> sent(FakeStreamSocket& stream) { return lines(stream.takeWritten()); }
    /// The same for the index-th stream made, also once the connection released it.
    std::vector<std::string> sentBy(std::size_t index) { return lines(sockets.writtenBy(index)); }

    /// More lines than the line loop handles in one turn: PINGs numbered from 1.
    static std::string pingBurst(int count = kBurst) {
        std::string burst;
        for (int i = 1; i <= count; ++i)
            burst += "PING :" + std::to_string(i) + "\r\n";
        return burst;
    }
    /// The answers to the PINGs first to last.
    static std::vector<std::string> pongs(int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i)
            out.push_back("PONG :" + std::to_string(i));
        return out;
    }
    /// The lines the line loop handles in one turn, and a burst of three turns.
    static constexpr int kBatch = BatchLimits{}.steps;
    static constexpr int kBurst = 3 * kBatch;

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
};

}  // namespace nalvo::test
