// The find bar over a long scrollback: searching 100 000 lines of a chat view for a word that
// occurs often and for one that occurs rarely, and stepping to the next match.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/chat/chat_find.h"
#include "core/chat/chat_lines.h"
#include "core/chat/tchattext.h"
#include "fakes/fixed_width_measurer.h"

namespace {

// Twenty of these lines end in needle: those whose index is a multiple of 5000, from 0 to 95 000.
constexpr int kLines = 100000;

struct Scrollback {
    Scrollback() {
        view.setViewSize(800, 600);
        // A fixed seed gives the same scrollback on every run, so timings and match counts can be
        // compared between runs.
        std::mt19937 random(7);
        const std::vector<std::string> words = {"hello ",
                                                "world ",
                                                "the ",
                                                "channel ",
                                                "is ",
                                                "busy ",
                                                "\x02"
                                                "bold\x02 ",
                                                "\x03"
                                                "4red ",
                                                "www.example.org ",
                                                "lunch "};
        for (int i = 0; i < kLines; ++i) {
            std::string line = "[12:34] <nick" + std::to_string(i % 50) + "> ";
            for (int w = 0; w < 9; ++w)
                line += words[random() % words.size()];
            if (i % 5000 == 0) line += "needle";
            view.addline(nalvo::TextStyle::Other, line);
        }
    }
    // The measurer is declared before the view, so it is built first and already exists when the
    // view is handed it.
    nalvo::test::FixedWidthMeasurer measurer;
    nalvo::Tchattext view{measurer};
};

// Built on the first call and then shared by all three benchmarks. Each calls it before its timed
// loop, so building the 100 000 lines is never timed.
Scrollback& scrollback() {
    static Scrollback built;
    return built;
}

void search(benchmark::State& state, const char* text) {
    Scrollback& lines = scrollback();
    nalvo::ChatFind find;
    for (auto _ : state) {
        // The ChatViewLines wrapper is made afresh inside the loop, so its cost is part of each
        // timed search.
        find.search(nalvo::ChatViewLines(lines.view), text);
        benchmark::DoNotOptimize(find.matches().data());
    }
    state.counters["matches"] = static_cast<double>(find.matches().size());
    state.counters["lines"] = kLines;
}

void BM_FindCommonWord(benchmark::State& state) {
    // The query is upper case while the lines hold lunch in lower case. With nine picks from ten
    // words, about 1 - 0.9^9, or 61%, of lines hold it at least once.
    search(state, "LUNCH");
}
BENCHMARK(BM_FindCommonWord)->Unit(benchmark::kMillisecond);

void BM_FindRareWord(benchmark::State& state) {
    search(state, "needle");
}
BENCHMARK(BM_FindRareWord)->Unit(benchmark::kMillisecond);

void BM_StepAndScrollToMatch(benchmark::State& state) {
    Scrollback& lines = scrollback();
    nalvo::ChatFind find;
    // The search runs once, outside the loop; only stepping to the next match and scrolling there
    // are timed.
    find.search(nalvo::ChatViewLines(lines.view), "needle");
    for (auto _ : state) {
        const nalvo::FindMatch* match = find.next();
        nalvo::scrollToLine(lines.view, match->line);
        benchmark::DoNotOptimize(lines.view.firstVisible());
    }
}
BENCHMARK(BM_StepAndScrollToMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
