// The resident set's growth while one shown chat view keeps 100 000 and 1 000 000 channel
// lines of 60-80 characters with the odd code and link: the memory a long scrollback costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/chat/tchattext.h"
#include "gui/chat_view.h"
#include "qt/qt_text_measurer.h"
#include "qt/qt_timer.h"
#include "widget_bench_main.h"

namespace {

// Reads /proc/self/statm, whose first field is the total program size and second the resident
// size, both in pages. The page is taken as 4096 bytes, so 25 000 resident pages read as 102 400
// 000 bytes.
long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// 1000 distinct lines, used in turn: the view keeps its own copy of each.
const std::vector<std::string>& sampleLines() {
    // Built once on first use with a fixed seed, so every run keeps the same 1000 lines.
    static const std::vector<std::string> kLines = [] {
        std::mt19937 random(7);
        const std::vector<std::string> words = {"hello",
                                                "world",
                                                "the",
                                                "channel",
                                                "is",
                                                "busy",
                                                "today",
                                                "and",
                                                "#nalvo",
                                                "about",
                                                "that?",
                                                "ok",
                                                "yes",
                                                "no",
                                                "release",
                                                "build",
                                                "tests",
                                                "\x02"
                                                "bold\x02",
                                                "\x03"
                                                "4red\x03",
                                                "www.example.org/page"};
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i) {
            std::string line = "<nick" + std::to_string(random() % 50) + "> ";
            // The target length is 60 to 80. Words and a space are added until it is reached, then
            // the line is cut to exactly that length, so a line that grew to 83 characters with a
            // target of 72 loses its last 11, possibly in the middle of a word or code.
            const std::size_t length = 60 + random() % 21;
            while (line.size() < length)
                line += words[random() % words.size()] + ' ';
            out.push_back(line.substr(0, length));
        }
        return out;
    }();
    return kLines;
}

void BM_ResidentGrowthPerKeptLine(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& lines = sampleLines();
    nalvo::QtTextMeasurer measurer;
    nalvo::QtTimerFactory timers;
    for (auto _ : state) {
        nalvo::Tchattext model(measurer);
        nalvo::ChatView view(model, measurer, timers);
        // The view is shown and pending events are handled before the baseline, so the memory of
        // setting up the window is left out of the growth.
        view.resize(800, 600);
        view.show();
        QApplication::processEvents();
        const long long before = residentBytes();
        for (std::size_t i = 0; i < count; ++i) {
            model.addline(nalvo::TextStyle::Other, lines[i % lines.size()]);
            // Pending events are handled every 1000 lines (at 0, 1000, 2000 and so on) so they do
            // not all pile up for the end. The call after the loop handles those queued by the
            // last lines before the second reading.
            if (i % 1000 == 0) QApplication::processEvents();
        }
        QApplication::processEvents();
        const long long grown = residentBytes() - before;
        const auto words = static_cast<double>(model.words().size());
        // For 100 000 lines and 80 000 000 bytes of growth this reports 800 bytes per line; the
        // per-word figure divides by the model's word count instead.
        state.counters["bytes_per_line"] = static_cast<double>(grown) / static_cast<double>(count);
        state.counters["bytes_per_word"] = static_cast<double>(grown) / words;
        state.counters["words_per_line"] = words / static_cast<double>(count);
    }
}
BENCHMARK(BM_ResidentGrowthPerKeptLine)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// No QApplication is created in this file; main passes the arguments on to runWidgetBenchmarks.
int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
