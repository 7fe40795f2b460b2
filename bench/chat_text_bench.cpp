// Chat text model and view with a long scrollback: append speed, relayout after a width or a
// height change, paint time and memory per kept line (heap bytes counted; the resident set's
// growth is measured by chat_memory_bench, without the counting allocator).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/chat/tchattext.h"
#include "core/themes/theme_file.h"
#include "fakes/fixed_width_measurer.h"
#include "gui/chat_view.h"
#include "qt/qt_text_measurer.h"
#include "qt/qt_timer.h"
#include "widget_bench_main.h"

namespace {

// Live heap bytes, counted by the replaced global operator new below.
std::atomic<long long> g_liveBytes{0};
// Each block gets a header of this many bytes in front, holding the requested size so countedFree
// can subtract it. Its width keeps the returned pointer aligned as malloc's is: with 16 here, a
// 24-byte request mallocs 40 bytes and returns the block plus 16.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAlloc(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    // A failed malloc throws std::bad_alloc, as a replacement operator new must.
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    // The counter is atomic so allocations made on any thread are counted.
    g_liveBytes += static_cast<long long>(size);
    return block + kHeader;
}

void countedFree(void* pointer) {
    // Deleting a null pointer must do nothing, so it returns before stepping back to a header that
    // does not exist.
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    g_liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

constexpr int kLines = 100000;

// Channel-like traffic: nicks, common and rare words, colours, bold, underline, reverse, plain
// codes, links and the odd word too wide for one piece.
std::vector<std::string> mixedLines(int count) {
    // A fixed seed gives the same 100 000 lines on every run.
    std::mt19937 random(42);
    const std::vector<std::string> nicks = {"<Quill> ", "<Sable> ", "<Warden> ", "<ab> "};
    const std::vector<std::string> words = {
        "hello ",    "world ",
        "the ",      "channel ",
        "is ",       "busy ",
        "today ",    "and ",
        "#nalvo ",   "www.example.org ",
        "song.mp3 ", "lol ",
        "what ",     "about ",
        "that? ",    "supercalifragilisticexpialidocious ",
        "ok ",       "yes ",
        "no ",       "http://example.com/a/long/path/to/somewhere "};
    const std::vector<std::string> codes = {"\x02",
                                            "\x1f",
                                            "\x16",
                                            "\x0f",
                                            "\x03"
                                            "4,12",
                                            "\x03"
                                            "9",
                                            "\x03"
                                            "99",
                                            "\x03"};
    // A wide vocabulary of rarer words, so measuring is not all cache hits.
    std::vector<std::string> rare;
    // 20 000 words of 2 to 10 random letters, from 2 + random() % 9.
    for (int i = 0; i < 20000; ++i) {
        std::string word;
        const int letters = 2 + static_cast<int>(random() % 9);
        for (int c = 0; c < letters; ++c)
            word += static_cast<char>('a' + random() % 26);
        rare.push_back(word + ' ');
    }
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string line = nicks[random() % nicks.size()];
        // Each line has 4 to 19 words after the nick. A code is put before a word one time in
        // four, and one word in three comes from the rare list.
        const int length = 4 + static_cast<int>(random() % 16);
        for (int w = 0; w < length; ++w) {
            if (random() % 4 == 0) line += codes[random() % codes.size()];
            line +=
                random() % 3 == 0 ? rare[random() % rare.size()] : words[random() % words.size()];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Built on the first call. The append and memory benchmarks call it before their loops, so
// generating the lines is neither timed nor counted as heap the view keeps.
const std::vector<std::string>& lines() {
    static const std::vector<std::string> kAll = mixedLines(kLines);
    return kAll;
}

// The first run's theme, to compare with the view's built-in look (argument 1 = themed).
const nalvo::ChatLook& themedLook() {
    // Read once from the data folder on first use; only the chat part of the theme is kept.
    static const nalvo::ChatLook kLook =
        nalvo::readThemeFile(NALVO_DATA_DIR "/themes/Light.nth", "Light").theme.chat;
    return kLook;
}

void dress(nalvo::Tchattext& view, const benchmark::State& state) {
    // Argument 0 keeps the view's built-in look; any other value applies the theme before the
    // lines arrive.
    if (state.range(0) != 0) view.applyLook(themedLook());
}

void fill(nalvo::Tchattext& view) {
    for (const std::string& line : lines())
        view.addline(nalvo::TextStyle::Other, line);
}

// Run with the fixed-width fake and with the Qt measurer, so the cost of real text measuring shows
// as the difference between the two.
template <typename Measurer>
void BM_AppendMixedLines(benchmark::State& state) {
    lines();
    Measurer measurer;
    for (auto _ : state) {
        // A new view each pass, so every iteration appends 100 000 lines to an empty one.
        nalvo::Tchattext view(measurer);
        view.setViewSize(800, 600);
        dress(view, state);
        fill(view);
        benchmark::DoNotOptimize(view.lastLine());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK_TEMPLATE(BM_AppendMixedLines, nalvo::test::FixedWidthMeasurer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_AppendMixedLines, nalvo::QtTextMeasurer)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterWidthChange(benchmark::State& state) {
    nalvo::QtTextMeasurer measurer;
    nalvo::Tchattext view(measurer);
    view.setViewSize(800, 600);
    dress(view, state);
    fill(view);
    int width = 800;
    for (auto _ : state) {
        // The width alternates 800, 640, 800 and so on, so each setViewSize is a real change
        // rather than a repeat of the current size.
        width = width == 800 ? 640 : 800;
        view.setViewSize(width, 600);
        benchmark::DoNotOptimize(view.lastLine());
    }
    state.counters["lines"] = static_cast<double>(kLines);
}
BENCHMARK(BM_RelayoutAfterWidthChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MemoryPerKeptLine(benchmark::State& state) {
    lines();
    nalvo::test::FixedWidthMeasurer measurer;
    for (auto _ : state) {
        nalvo::Tchattext view(measurer);
        view.setViewSize(800, 600);
        // The baseline is read after the view is made and sized, so only what the 100 000 lines
        // add is counted. The look is the built-in one because dress is not called. 50 000 000
        // bytes kept would report 500 bytes per line.
        const long long before = g_liveBytes.load();
        fill(view);
        const long long kept = g_liveBytes.load() - before;
        state.counters["bytes_per_line"] = static_cast<double>(kept) / kLines;
        state.counters["bytes_per_word"] =
            static_cast<double>(kept) / static_cast<double>(view.words().size());
        state.counters["words_per_line"] = static_cast<double>(view.words().size()) / kLines;
    }
}
BENCHMARK(BM_MemoryPerKeptLine)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterHeightChange(benchmark::State& state) {
    nalvo::QtTextMeasurer measurer;
    nalvo::Tchattext view(measurer);
    view.setViewSize(800, 600);
    dress(view, state);
    fill(view);
    int height = 600;
    for (auto _ : state) {
        // The height alternates 600 and 480, so each pass changes it.
        height = height == 600 ? 480 : 600;
        view.setViewSize(800, height);
        benchmark::DoNotOptimize(view.lastLine());
    }
    state.counters["lines"] = static_cast<double>(kLines);
}
BENCHMARK(BM_RelayoutAfterHeightChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintFullViewOf100000Lines(benchmark::State& state) {
    nalvo::QtTextMeasurer measurer;
    nalvo::Tchattext model(measurer);
    nalvo::QtTimerFactory timers;
    nalvo::ChatView view(model, measurer, timers);
    view.resize(800, 600);
    dress(model, state);
    fill(model);
    // The model is filled and flushed once before the loop, so that work stays out of the timing
    // and only render is measured.
    view.flush();
    // The target matches the view: at 800 by 600 and 4 bytes a pixel it holds 1 920 000 bytes.
    QImage target(view.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PaintFullViewOf100000Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// These replace the plain and array global allocation functions for the whole program, so each
// such new and delete, including those inside Qt and the benchmark library, passes through the
// counter.
void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void operator delete(void* pointer) noexcept {
    countedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    countedFree(pointer);
}
// The sized forms ignore the size passed in and use the one stored in the header.
void operator delete(void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    countedFree(pointer);
}

// main passes the arguments on to runWidgetBenchmarks; no QApplication is made in this file.
int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
