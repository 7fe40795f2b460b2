// A NAMES reply for a big channel through the whole client on fakes, with the channel's nick
// list on screen: from the first 353 line to the painted list after 366. The lines come in
// reads of about 16 KiB with the event loop run between reads, as from a socket.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app/nalvo_client.h"
#include "core/chat/nick_list_look.h"
#include "core/net/irc_url.h"
#include "fakes/fake_platform.h"
#include "gui/tnicklistbox.h"
#include "support/temp_folder.h"
#include "widget_bench_main.h"

namespace {

using namespace nalvo;
using namespace nalvo::test;

// The client logged in to irc.example.net as "alpha" and joined to #big.
struct LoggedIn {
    LoggedIn() {
        std::filesystem::create_directories(folder / "logs");
        std::ofstream(folder / "nlvsrvs.txt") << "SERVER LIST\n";
        std::ofstream(folder / "nalvo.ini") << "[USER]\nnicks=alpha,beta,\nlastnick=alpha\n"
                                               "[CONNECTION]\nqueueinterval=0\npingtimeout=3600\n";
        client = std::make_unique<NalvoClient>(fakes.platform, folder.path());
        client->startUp();
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        server->feed(
            ":irc.example.net 005 alpha PREFIX=(qaohv)~&@%+ :are supported\r\n"
            ":irc.example.net 001 alpha :Welcome\r\n"
            ":irc.example.net 376 alpha :End of MOTD\r\n"
            ":alpha!a@home JOIN :#big\r\n");
    }
    ~LoggedIn() { client.reset(); }

    TempFolder folder;
    FakePlatform fakes;
    std::unique_ptr<NalvoClient> client;
    FakeStreamSocket* server = nullptr;
};

// The reply in reads of about 16 KiB: 353 lines of about 400 bytes, then 366. Four names in
// ten carry a prefix, one in ten several (multi-prefix).
std::vector<std::string> namesReads(int count) {
    static const char* const kPrefixes[] = {"", "", "", "+", "@", "", "", "%", "", "~@"};
    std::vector<std::string> reads(1);
    std::string line;
    for (int i = 0; i < count; ++i) {
        line += std::string(line.empty() ? "" : " ") + kPrefixes[i % 10] + "user" +
                std::to_string((i * 7919) % count);
        if (line.size() < 400 && i + 1 < count) continue;
        reads.back() += ":irc.example.net 353 alpha = #big :" + line + "\r\n";
        line.clear();
        if (reads.back().size() > 16384) reads.emplace_back();
    }
    reads.back() += ":irc.example.net 366 alpha #big :End of NAMES list\r\n";
    return reads;
}

void BM_NamesReplyWithListShown(benchmark::State& state) {
    const std::vector<std::string> reads = namesReads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto client = std::make_unique<LoggedIn>();
        NickList& list = *client->client->conversations().findchannel("#big")->nicklist;
        const NickListLook look;
        auto box = std::make_unique<Tnicklistbox>(
            list, [] { return std::string("alpha"); }, look);
        box->resize(150, 600);
        box->show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (const std::string& read : reads) {
            client->server->feed(read);
            QApplication::processEvents();
        }
        box->repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
        state.PauseTiming();
        box.reset();  // before the list it shows
        client.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NamesReplyWithListShown)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
