// Cost of filling a channel's nick list: one NAMES batch of n nicks, and n joins one by one
// into a list that already holds n nicks, with and without the list's widget on screen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>
#include <vector>

#include "core/chat/nick_list.h"
#include "core/chat/nick_list_look.h"
#include "gui/tnicklistbox.h"
#include "widget_bench_main.h"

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

// Joins one by one (a busy channel) while the widget shows the list; the second argument runs
// events (and so a paint) after each join, as when every join comes in a socket read of its own.
void BM_JoinsIntoShownList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto present = names(count, "user");
    const auto joining = names(1000, "new");
    for (auto _ : state) {
        state.PauseTiming();
        NickList list;
        list.addMany(present);
        const NickListLook look;
        Tnicklistbox box(
            list, [] { return std::string("me"); }, look);
        box.resize(150, 600);
        box.show();
        QApplication::processEvents();
        state.ResumeTiming();
        for (const NickList::Entry& entry : joining) {
            list.add(entry.rank, entry.nick);
            if (state.range(1) != 0) QApplication::processEvents();
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_JoinsIntoShownList)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
