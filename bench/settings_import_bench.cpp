// Importing a HexChat network list into a server list shown on screen: the cost must grow with
// the number of networks, not with its square, or the window freezes for minutes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/settings_import.h"
#include "fakes/recording_connection_control.h"
#include "gui/server_tree_view.h"
#include "support/temp_folder.h"
#include "widget_bench_main.h"

namespace {

using namespace nalvo;

std::string servlist(int networks) {
    std::string text = "v=2.16.1\n\n";
    for (int i = 0; i < networks; ++i) {
        const std::string n = std::to_string(i);
        text += "N=Network" + n + "\nL=6\nE=UTF-8 (Unicode)\nF=" + (i % 3 ? "19" : "23") +
                "\nD=0\nS=irc" + n + ".example.net/6697\nS=irc" + n + ".example.org\nJ=#chat" + n +
                ",#help\n\n";
    }
    return text;
}

// Reads the folder and adds what it found to a list whose view is on screen, as the import
// page does.
void BM_ImportHexchat(benchmark::State& state) {
    test::TempFolder folder;
    test::writeBytes(folder / "servlist.conf", servlist(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        ServerTree tree;
        Settings settings;
        test::RecordingConnectionControl connection;
        ServerTreeView view(tree, settings, connection);
        view.resize(300, 600);
        view.show();
        state.ResumeTiming();
        const auto imported = readImport("HexChat", folder.path());
        benchmark::DoNotOptimize(applyImport(*imported, "HexChat", tree, settings));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportHexchat)->Arg(80)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
