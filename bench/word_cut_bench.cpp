// Cutting one very long word (a theme's author line, a pasted blob without spaces) into pieces
// of at most 80 pixels: the time must grow with the word's length, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"
#include "qt/qt_text_measurer.h"
#include "widget_bench_main.h"

namespace {

template <typename Measurer>
void BM_CutOneLongWord(benchmark::State& state) {
    // Letters with a two-byte and a three-byte character now and then.
    std::string word;
    for (int i = 0; word.size() < static_cast<std::size_t>(state.range(0)); ++i)
        word += i % 7 == 0 ? "\xc3\xa9" : i % 11 == 0 ? "\xe2\x82\xac" : "w";
    Measurer measurer;
    for (auto _ : state) {
        nalvo::Tchattext view(measurer);
        view.setViewSize(800, 600);
        view.addline(nalvo::TextStyle::Other, word);
        benchmark::DoNotOptimize(view.words().size());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_CutOneLongWord, nalvo::test::FixedWidthMeasurer)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CutOneLongWord, nalvo::QtTextMeasurer)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
