// Cost of the channel list of a large network (60 000 channels): receiving it, filtering it
// again with each filter, and sorting it by each column. Each must stay well under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/settings/channel_listing.h"

namespace {

using namespace nalvo;

constexpr int kChannels = 60000;

// Topics of typical lengths, some holding adult fragments and colour codes.
const char* const kTopics[] = {
    "Welcome! Read the rules before asking | https://example.org/rules | be nice",
    "\x03"
    "4,1Official support channel\x0F for the project, logs are public",
    "chat about anything and everything, 24/7, all welcome",
    "",
    "Linux kernel development discussion -- no user support here",
    "hot gossip and fantasy football",
};

std::vector<std::string> makeEntries() {
    std::vector<std::string> entries;
    entries.reserve(kChannels);
    for (int i = 0; i < kChannels; ++i) {
        const int users = 1 + (i * 7919) % 900;
        entries.push_back(
            ChannelListing::formatEntry("#channel" + std::to_string((i * 104729LL) % kChannels),
                                        std::to_string(users), kTopics[i % std::size(kTopics)]));
    }
    return entries;
}

void receive(ChannelListing& list, const std::vector<std::string>& entries) {
    list.setServerChannelCount(kChannels);
    list.begin();
    for (const std::string& entry : entries) {
        list.countReceived();
        list.add(entry, entryUsers(entry));
    }
}

void BM_ReceiveWholeList(benchmark::State& state) {
    const auto entries = makeEntries();
    for (auto _ : state) {
        ChannelListing list;
        receive(list, entries);
        benchmark::DoNotOptimize(list.shown().size());
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_ReceiveWholeList)->Unit(benchmark::kMillisecond);

// Argument: 0 users only, 1 with the adult words, 2 with a keyword too.
void BM_Refilter(benchmark::State& state) {
    ChannelListing list;
    receive(list, makeEntries());
    list.filter().removeAdultTopics = state.range(0) >= 1;
    list.filter().keywordOn = state.range(0) >= 2;
    list.filter().keyword = "support";
    for (auto _ : state) {
        list.refilter();
        benchmark::DoNotOptimize(list.shown().size());
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_Refilter)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
    ChannelListing list;
    receive(list, makeEntries());
    const auto key = static_cast<ChannelSort>(state.range(0));
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;  // each pass really reorders
        list.sortBy(key, descending);
        benchmark::DoNotOptimize(list.shown().front().users);
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}
BENCHMARK(BM_Sort)
    ->Arg(static_cast<int>(ChannelSort::Name))
    ->Arg(static_cast<int>(ChannelSort::Users))
    ->Arg(static_cast<int>(ChannelSort::Topic))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
