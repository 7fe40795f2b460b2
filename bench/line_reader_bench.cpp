// Lines per second from the IRC socket through the line loop (its batches, each a turn of the
// event loop) and dispatch, with the fakes standing in for the network and the event loop so
// only the client's own work is measured.
#include <benchmark/benchmark.h>

#include <string>

#include "core/net/irc_url.h"
#include "fakes/recording_peers.h"
#include "support/connection_rig.h"

namespace {

using namespace nalvo;
using namespace nalvo::test;

class CountingPeers : public RecordingPeers {
  public:
    void handleUserLine(const IrcMessage&) override { ++lines; }
    void handleServerReply(const IrcMessage&) override { ++lines; }
    long long lines = 0;
};

void BM_ServerLinesThroughTheLineLoop(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    std::string burst;
    for (int i = 0; i < lineCount; ++i) {
        burst += i % 2 ? ":irc.example.net 322 alpha #channel" + std::to_string(i) +
                             " 42 :a topic with some words in it\r\n"
                       : ":nick" + std::to_string(i % 97) +
                             "!user@host.example PRIVMSG #busy :hello there, this is line " +
                             std::to_string(i) + "\r\n";
    }
    long long total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FakeConnectionPorts ports;
        CountingPeers peers;
        ConnectionRig rig(ports.ports(), peers, {"alpha"});
        IrcUrl url;
        url.host = "irc.example.net";
        rig.connection.connectToUrl(url);
        ports.lookup.resolve("irc.example.net", "192.0.2.1");
        FakeStreamSocket& server = *ports.sockets.lastStream();
        server.acceptConnection();
        server.feed(":irc.example.net 001 alpha :Welcome\r\n");
        state.ResumeTiming();

        server.feed(burst);
        ports.time.advance(0);  // the turns of the event loop that take the rest of the burst
        total += peers.lines;
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServerLinesThroughTheLineLoop)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
