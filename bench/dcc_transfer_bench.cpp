// DCC file transfers over loopback through the client's own code on the Qt adapters, each
// beside a plain copy of the same bytes between a socket and a file measured in the same run.
// The other end is a plain sender or receiver on a thread of its own. NALVO_BENCH_MB sets the
// size (1024 by default), NALVO_BENCH_DIR the folder written to (the temporary folder by
// default; /dev/shm takes the disk out of the measurement).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/chat/status_line.h"
#include "core/dcc/dcc_transfers.h"
#include "core/events/event_engine.h"
#include "core/settings/settings.h"
#include "fakes/fake_sound.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"
#include "fakes/recording_session.h"
#include "qt/qt_clock.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"

namespace {

using namespace nalvo;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunk = 256 * 1024;

std::uint64_t transferBytes() {
    const char* mb = std::getenv("NALVO_BENCH_MB");
    return (mb ? std::strtoull(mb, nullptr, 10) : 1024) * 1024 * 1024;
}

std::filesystem::path benchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("nalvo-dcc-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The file the sends read, made once.
std::filesystem::path sourceFile() {
    const std::filesystem::path path = benchFolder() / "source.bin";
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) == transferBytes())
        return path;
    std::ofstream out(path, std::ios::binary);
    std::string block(kChunk, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 31 + 7);
    for (std::uint64_t left = transferBytes(); left > 0;) {
        const std::size_t n = left < block.size() ? static_cast<std::size_t>(left) : block.size();
        out.write(block.data(), static_cast<std::streamsize>(n));
        left -= n;
    }
    return path;
}

int listenOn(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 1);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    while (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return fd;
}

// A DCC sender at its plainest: accepts one receiver and writes the bytes from memory.
std::thread plainSender(int listener, std::uint64_t bytes) {
    return std::thread([listener, bytes] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::string block(kChunk, 'd');
        for (std::uint64_t left = bytes; left > 0;) {
            const std::size_t n =
                left < block.size() ? static_cast<std::size_t>(left) : block.size();
            const ssize_t sent = ::send(fd, block.data(), n, MSG_NOSIGNAL);
            if (sent <= 0) break;
            left -= static_cast<std::uint64_t>(sent);
        }
        ::shutdown(fd, SHUT_WR);
        char ack[4096];
        while (::recv(fd, ack, sizeof ack, 0) > 0) {
        }
        ::close(fd);
    });
}

// A DCC receiver at its plainest: reads everything, acknowledging each read.
std::thread plainReceiver(std::uint16_t port, std::uint64_t bytes, std::atomic<bool>& done,
                          Clock::time_point& finished) {
    return std::thread([port, bytes, &done, &finished] {
        const int fd = connectTo(port);
        std::vector<char> buffer(kChunk);
        std::uint64_t got = 0;
        while (got < bytes) {
            const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) break;
            got += static_cast<std::uint64_t>(n);
            const std::uint32_t ack = htonl(static_cast<std::uint32_t>(got));
            ::send(fd, &ack, sizeof ack, MSG_NOSIGNAL);
        }
        finished = Clock::now();
        done = true;
        ::close(fd);
    });
}

// Each run starts with no dirty pages of an earlier run still being written out.
void settleDisk() {
    std::filesystem::remove(benchFolder() / "plain.bin");
    std::filesystem::remove_all(benchFolder() / "in");
    ::sync();
}

double rateMBs(std::uint64_t bytes, Clock::duration elapsed) {
    return static_cast<double>(bytes) / 1e6 / std::chrono::duration<double>(elapsed).count();
}

// The client's receive side and everything it needs, on the Qt adapters.
struct Client {
    Client()
        : settings(defaultSettings(benchFolder())),
          sounds(sound, settings.sound, benchFolder()),
          events(sounds),
          transfers({session, sockets, timers, clock, status, events, prompts, launcher, settings,
                     benchFolder(), [] { return std::string("127.0.0.1"); },
                     [] { return std::vector<int>{}; }, nullptr}) {
        settings.dcc.fileSaveFolder = (benchFolder() / "in").string();
    }
    QtClock clock;
    QtTimerFactory timers;
    QtSocketFactory sockets;
    test::RecordingSession session;
    StatusLine status;
    Settings settings;
    test::FakeSoundOutput sound;
    test::RecordingPrompts prompts;
    test::RecordingLauncher launcher;
    EventSounds sounds;
    EventEngine events;
    DccTransfers transfers;
};

template <typename Done>
void runUntil(Done done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A plain copy from a socket into a file; MB/s.
double plainReceive(std::uint64_t bytes) {
    settleDisk();
    std::uint16_t port = 0;
    const int listener = listenOn(port);
    std::thread sender = plainSender(listener, bytes);
    const auto start = Clock::now();
    const int fd = connectTo(port);
    const int file =
        ::open((benchFolder() / "plain.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char> buffer(kChunk);
    std::uint64_t got = 0;
    while (got < bytes) {
        // Whole buffers: the fewest writes to the file, the plain copy at its best.
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes - got));
        const ssize_t n = ::recv(fd, buffer.data(), want, MSG_WAITALL);
        if (n <= 0) break;
        if (::write(file, buffer.data(), static_cast<std::size_t>(n)) != n) break;
        got += static_cast<std::uint64_t>(n);
    }
    ::close(file);
    const auto elapsed = Clock::now() - start;
    ::close(fd);
    sender.join();
    ::close(listener);
    return rateMBs(got, elapsed);
}

// The client receiving the same into a file; MB/s, 0 when it did not complete.
double dccReceive(std::uint64_t bytes) {
    settleDisk();
    Client client;
    std::uint16_t port = 0;
    const int listener = listenOn(port);
    std::thread sender = plainSender(listener, bytes);
    const auto start = Clock::now();
    client.transfers.receiver().receivefile(
        {"bob", "in.bin", "in.bin", benchFolder() / "in", bytes, "127.0.0.1", port, 0, {}});
    TransferRows& rows = client.transfers.receivingRows();
    runUntil([&] {
        const TransferRow& row = rows.rows().back();
        return row.doneBytes >= bytes || row.status.starts_with("Error") ||
               row.status.starts_with("Transfer");
    });
    const auto elapsed = Clock::now() - start;
    const std::uint64_t got = rows.rows().back().doneBytes;
    client.transfers.closeAll();
    sender.join();
    ::close(listener);
    return got == bytes ? rateMBs(got, elapsed) : 0;
}

// A plain copy from a file into a socket, until the receiver has it all; MB/s.
double plainSend(std::uint64_t bytes, const std::filesystem::path& source) {
    settleDisk();
    std::uint16_t port = 0;
    const int listener = listenOn(port);
    std::atomic<bool> done = false;
    Clock::time_point finished;
    std::thread receiver = plainReceiver(port, bytes, done, finished);
    const int fd = ::accept(listener, nullptr, nullptr);
    const auto start = Clock::now();
    const int file = ::open(source.c_str(), O_RDONLY);
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ::read(file, buffer.data(), buffer.size());
        if (n <= 0) break;
        if (::send(fd, buffer.data(), static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) break;
    }
    ::close(file);
    receiver.join();
    ::close(fd);
    ::close(listener);
    return rateMBs(bytes, finished - start);
}

// The client sending the same file to the same receiver; MB/s.
double dccSend(std::uint64_t bytes, const std::filesystem::path& source) {
    settleDisk();
    Client client;
    client.transfers.sendfile("bob", source.filename().string(), source.parent_path().string(), 0);
    const std::vector<int> ports = client.transfers.usedPorts();
    if (ports.empty()) return 0;
    std::atomic<bool> done = false;
    Clock::time_point finished;
    const auto start = Clock::now();
    std::thread receiver =
        plainReceiver(static_cast<std::uint16_t>(ports.front()), bytes, done, finished);
    runUntil([&] { return done.load(); });
    receiver.join();
    client.transfers.closeAll();
    return rateMBs(bytes, finished - start);
}

// Each iteration measures the plain copy and then the client on the same bytes, so the two
// figures share the machine's state; the ratio is the one to read.
void report(benchmark::State& state, double plain, double dcc) {
    state.SetIterationTime(static_cast<double>(transferBytes()) / 1e6 / (dcc > 0 ? dcc : 1e-9));
    state.counters["plain_MB/s"] = plain;
    state.counters["dcc_MB/s"] = dcc;
    state.counters["of_plain_%"] = plain > 0 ? 100 * dcc / plain : 0;
    if (dcc == 0) state.SkipWithError("the transfer did not complete");
}

void BM_ReceiveToFile(benchmark::State& state) {
    const std::uint64_t bytes = transferBytes();
    for (auto _ : state) {
        const double plain = plainReceive(bytes);
        report(state, plain, dccReceive(bytes));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

void BM_SendFromFile(benchmark::State& state) {
    const std::uint64_t bytes = transferBytes();
    const std::filesystem::path source = sourceFile();
    for (auto _ : state) {
        const double plain = plainSend(bytes, source);
        report(state, plain, dccSend(bytes, source));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

BENCHMARK(BM_ReceiveToFile)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendFromFile)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
