// Throughput of the client socket's read path: 255-byte chunks through OnRead, first over
// the fakes (the layer's own cost), then over a real loopback connection with Qt.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>
#include <string>
#include <vector>

#include "core/net/basic_client_socket.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"

namespace {

using namespace nalvo;

constexpr std::size_t kBurst = 1 << 20;

void BM_ReadThroughFakes(benchmark::State& state) {
    test::FakeTime time;
    test::FakeSocketFactory sockets;
    test::FakeHostLookup lookup;
    SocketTimeouts ticks(time);
    TBasicClientSocket client(sockets, lookup, ticks);
    std::size_t received = 0;
    client.OnRead = [&] { received += client.ReceiveChunk().size(); };
    client.setAddress("127.0.0.1");
    client.setPort("6667");
    client.Connect();
    test::FakeStreamSocket* stream = sockets.lastStream();
    stream->acceptConnection();
    const std::string burst(kBurst, 'x');
    for (auto _ : state) {
        stream->feed(burst);
        benchmark::DoNotOptimize(received);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBurst));
}
BENCHMARK(BM_ReadThroughFakes);

void BM_ReadOverLoopback(benchmark::State& state) {
    QtSocketFactory sockets;
    QtHostLookup lookup;
    QtTimerFactory timers;
    SocketTimeouts ticks(timers);
    auto listener = sockets.createListener();
    std::unique_ptr<StreamSocket> peer;
    listener->setAcceptHandler([&](std::unique_ptr<StreamSocket> p) { peer = std::move(p); });
    SocketError error;
    if (!listener->listen("127.0.0.1", 0, error)) {
        state.SkipWithError(error.text.c_str());
        return;
    }
    TBasicClientSocket client(sockets, lookup, ticks);
    std::size_t received = 0;
    client.OnRead = [&] { received += client.ReceiveChunk().size(); };
    client.setAddress("127.0.0.1");
    client.setPort(std::to_string(listener->port()));
    client.Connect();
    while (!peer || !client.isConnected())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::string burst(kBurst, 'x');
    for (auto _ : state) {
        received = 0;
        peer->write(burst);
        while (received < kBurst)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBurst));
}
BENCHMARK(BM_ReadOverLoopback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
