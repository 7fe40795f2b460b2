// Cost of filling a channel's nick list: one NAMES batch of n nicks, and n joins one by one
// into a list that already holds n nicks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/chat/nick_list.h"

namespace {

using namespace nalvo;

std::vector<NickList::Entry> names(int count, const char* stem) {
    std::vector<NickList::Entry> out;
    const char ranks[] = {NickList::kOther, NickList::kOther, NickList::kOther, NickList::kVoiced,
                          NickList::kOperator};
    for (int i = 0; i < count; ++i)
        out.push_back({ranks[i % 5], stem + std::to_string((i * 7919) % count)});
    return out;
}

void BM_NamesBatch(benchmark::State& state) {
    const auto batch = names(static_cast<int>(state.range(0)), "user");
    for (auto _ : state) {
        NickList list;
        list.addMany(batch);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NamesBatch)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_JoinsIntoFullList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto present = names(count, "user");
    const auto joining = names(count, "new");
    for (auto _ : state) {
        state.PauseTiming();
        NickList list;
        list.addMany(present);
        state.ResumeTiming();
        for (const NickList::Entry& entry : joining)
            list.add(entry.rank, entry.nick);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JoinsIntoFullList)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
