// Loading and renaming in big scripts: the cost must grow with the number of entries, not with
// its square, or start-up waits minutes before the client even connects.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/chat/status_line.h"
#include "core/scripts/script_file.h"
#include "core/scripts/script_library.h"
#include "core/settings/ini_file.h"
#include "support/temp_folder.h"

namespace {

using namespace nalvo;

constexpr int kObjects = 200;

std::string objectName(int i) {
    return "greet" + std::to_string(i % kObjects);
}

std::string scriptText(int entries) {
    std::string text = "[DATA]\nmaxobject=" + std::to_string(entries - 1) + "\n";
    for (int i = 0; i < entries; ++i)
        text += std::to_string(i) + (i % 2 ? "=0," : "=1,") + objectName(i) + "\n";
    return text;
}

// A program folder with kObjects greeters and big.sct listing them over and over.
struct ScriptFolder {
    explicit ScriptFolder(int entries) {
        std::filesystem::create_directories(library.objectsFolder());
        for (int i = 0; i < kObjects; ++i)
            if (!library.createObject(objectName(i), ScriptKind::Greet).ok()) std::abort();
        test::writeBytes(library.scriptsFolder() / "big.sct", scriptText(entries));
    }
    test::TempFolder folder;
    StatusLine statusLine;
    ScriptLibrary library{folder.path(), statusLine};
};

void BM_ReadScriptEntries(benchmark::State& state) {
    const std::string text = scriptText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readScriptEntries(IniFile::parse(text)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadScriptEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadScript(benchmark::State& state) {
    ScriptFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        folder.library.loadscript("big.sct");
        benchmark::DoNotOptimize(folder.library.activeobjects().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScript)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Renames one listed object back and forth; every script mentioning it is rewritten.
void BM_RenameObject(benchmark::State& state) {
    ScriptFolder folder(static_cast<int>(state.range(0)));
    folder.library.loadscript("big.sct");
    bool renamed = false;
    for (auto _ : state) {
        folder.library.renameObject(0, renamed ? "greet0" : "hello");
        renamed = !renamed;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RenameObject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
