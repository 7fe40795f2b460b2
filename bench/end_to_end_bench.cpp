// The whole client as a user runs it: the real program started in a new program folder with
// an address on its command line, talking to a scripted server on loopback.
//
//   LaunchToNick      launch -> NICK on the wire, and launch -> window shown (the program
//                     stamps the first pass of its event loop when NALVO_TRACE_STARTUP is set)
//   ChannelLines/N    N channel lines of 60-80 characters to the joined, shown channel, then
//                     PING; the time to PONG gives lines/s, the program's processor time
//                     meanwhile lines per CPU second (steadier on a busy machine), the
//                     resident-set growth bytes per kept line
//
// The program runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise (for
// example xcb with DISPLAY set to an Xvfb server). NALVO_BENCH_PROGRAM names another build of
// the program to measure (for figures before and after a change).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* program() {
    const char* other = std::getenv("NALVO_BENCH_PROGRAM");
    return other && *other ? other : NALVO_PROGRAM;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A listening loopback socket on a free port.
class Listener {
  public:
    Listener() {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_fd, 1) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port");
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(m_fd); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int port() const { return m_port; }
    int accept(int timeoutMs) const {
        pollfd wait{m_fd, POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) != 1) throw std::runtime_error("the client never connected");
        return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    }

  private:
    int m_fd = -1;
    int m_port = 0;
};

/// The server end of one client connection, read line by line.
class Peer {
  public:
    explicit Peer(int fd) : m_fd(fd) {}
    ~Peer() { close(m_fd); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    /// The next line from the client (without CR LF); throws after a quiet minute.
    std::string line() {
        for (;;) {
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string text = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                if (!text.empty() && text.back() == '\r') text.pop_back();
                return text;
            }
            pollfd wait{m_fd, POLLIN, 0};
            if (poll(&wait, 1, 60000) != 1) throw std::runtime_error("the client went quiet");
            char chunk[65536];
            const ssize_t got = read(m_fd, chunk, sizeof chunk);
            if (got <= 0) throw std::runtime_error("the client closed the connection");
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }
    /// Reads until a line starting with the prefix, which it returns.
    std::string lineStarting(const std::string& prefix) {
        for (;;) {
            std::string text = line();
            if (text.rfind(prefix, 0) == 0) return text;
        }
    }
    void send(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t wrote = write(m_fd, bytes.data() + done, bytes.size() - done);
            if (wrote < 0) {
                if (errno == EINTR) continue;
                throw std::runtime_error("the client stopped reading");
            }
            done += static_cast<std::size_t>(wrote);
        }
    }

  private:
    int m_fd;
    std::string m_buffer;
};

/// The real program in a fresh program folder, stopped and removed at the end.
class Client {
  public:
    Client(int port, bool traceStartup) : Client(std::vector<int>{port}, traceStartup) {}
    /// One address per port on the command line: each server a network of its own.
    Client(const std::vector<int>& ports, bool traceStartup) {
        char pattern[] = "/tmp/nalvo-bench-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
        m_home = pattern;
        // A returning user: with a nickname saved, no welcome waits for an answer.
        std::ofstream(m_home / "nalvo.ini") << "[USER]\nnicks=bencher,\nlastnick=bencher\n";
        std::vector<std::string> args = {program(), "--home", m_home.string()};
        for (const int port : ports)
            args.push_back("irc://127.0.0.1:" + std::to_string(port) + "/#bench");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        if (!std::getenv("QT_QPA_PLATFORM")) variables.emplace_back("QT_QPA_PLATFORM=offscreen");
        variables.emplace_back("SDL_AUDIODRIVER=dummy");
        if (traceStartup) variables.emplace_back("NALVO_TRACE_STARTUP=1");
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        m_started = Clock::now();
        const int failed =
            posix_spawn(&m_pid, program(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        m_stderr = pipeFds[0];
        if (failed != 0) throw std::runtime_error("cannot start " + std::string(program()));
    }
    ~Client() {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        close(m_stderr);
        std::error_code ignored;
        fs::remove_all(m_home, ignored);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Clock::time_point started() const { return m_started; }

    /// Resident memory in bytes.
    long residentBytes() const {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string key;
        while (status >> key) {
            if (key == "VmRSS:") {
                long kib = 0;
                status >> kib;
                return kib * 1024;
            }
            status.ignore(1 << 20, '\n');
        }
        return 0;
    }

    /// Processor time the program has used, user and system, in seconds.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the command name, which is in parentheses and may hold blanks.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 13; ++i)
            fields >> field;
        double user = 0;
        double system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    /// The program's stamp of its window shown, in ms after launch (both read the same
    /// monotonic clock).
    std::optional<double> shownStamp() {
        std::string text;
        pollfd wait{m_stderr, POLLIN, 0};
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && text.find("shown ") == std::string::npos) {
            if (poll(&wait, 1, 100) != 1) continue;
            char chunk[4096];
            const ssize_t got = read(m_stderr, chunk, sizeof chunk);
            if (got <= 0) break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        const std::size_t at = text.find("shown ");
        if (at == std::string::npos) return std::nullopt;
        const auto stamp =
            std::chrono::nanoseconds(std::strtoll(text.c_str() + at + 6, nullptr, 10));
        return std::chrono::duration<double, std::milli>(Clock::time_point(stamp) - m_started)
            .count();
    }

  private:
    fs::path m_home;
    pid_t m_pid = 0;
    int m_stderr = -1;
    Clock::time_point m_started;
};

std::string nickOf(const std::string& nickLine) {
    std::string nick = nickLine.substr(5);
    if (!nick.empty() && nick.front() == ':') nick.erase(0, 1);
    return nick;
}

/// Logs the client in and lets it join #bench; returns its nickname.
std::string logIn(Peer& peer) {
    const std::string nick = nickOf(peer.lineStarting("NICK "));
    peer.lineStarting("USER ");
    peer.send(":bench.test 001 " + nick + " :Welcome\r\n:bench.test 376 " + nick +
              " :End of MOTD\r\n");
    peer.lineStarting("JOIN ");
    peer.send(":" + nick + "!u@127.0.0.1 JOIN :#bench\r\n:bench.test 353 " + nick + " = #bench :" +
              nick + " alice bob\r\n:bench.test 366 " + nick + " #bench :End of NAMES\r\n");
    return nick;
}

/// Waits until the client answers a PING, so everything sent before it has been handled.
void roundTrip(Peer& peer, const std::string& token) {
    peer.send("PING :" + token + "\r\n");
    peer.lineStarting("PONG");
}

/// N channel lines of 60 to 80 characters from a few senders, as one block of bytes.
std::string channelLines(int count) {
    static const char* const kWords[] = {"the",   "quick", "brown", "fox",    "jumps",
                                         "over",  "lazy",  "dog",   "server", "channel",
                                         "lines", "of",    "text",  "with",   "words"};
    std::string bytes;
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245 + 12345;
        const std::string sender = "user" + std::to_string(seed % 7);
        std::string text;
        const std::size_t length = 60 + (seed >> 8) % 21;
        while (text.size() < length) {
            seed = seed * 1103515245 + 12345;
            if (!text.empty()) text += ' ';
            text += kWords[(seed >> 16) % 15];
        }
        text.resize(length);
        bytes += ":" + sender + "!u@127.0.0.1 PRIVMSG #bench :" + text + "\r\n";
    }
    return bytes;
}

void addMinMax(benchmark::internal::Benchmark* bench) {
    bench
        ->ComputeStatistics(
            "min",
            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) {
            return *std::max_element(v.begin(), v.end());
        });
}

void LaunchToNick(benchmark::State& state) {
    for (auto _ : state) {
        Listener listener;
        Client client(listener.port(), true);
        Peer peer(listener.accept(30000));
        peer.lineStarting("NICK ");
        const double nick = millisecondsSince(client.started());
        state.SetIterationTime(nick / 1000.0);
        state.counters["nick_ms"] = nick;
        if (const std::optional<double> shown = client.shownStamp())
            state.counters["shown_ms"] = *shown;
    }
}
BENCHMARK(LaunchToNick)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->Apply(addMinMax);

/// Lines per second (wall and processor) and memory per kept line since the start of a run.
void report(benchmark::State& state, const Client& client, int count, Clock::time_point start,
            long residentBefore, double cpuBefore) {
    const double seconds = millisecondsSince(start) / 1000.0;
    state.SetIterationTime(seconds);
    const long after = client.residentBytes();
    state.counters["lines_per_s"] = count / seconds;
    state.counters["lines_per_cpu_s"] = count / (client.cpuSeconds() - cpuBefore);
    state.counters["bytes_per_line"] = static_cast<double>(after - residentBefore) / count;
    state.counters["rss_mib"] = after / 1048576.0;
}

void ChannelLines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string lines = channelLines(count);
    for (auto _ : state) {
        Listener listener;
        Client client(listener.port(), false);
        Peer peer(listener.accept(30000));
        logIn(peer);
        roundTrip(peer, "settled");
        const long before = client.residentBytes();
        const double cpuBefore = client.cpuSeconds();
        const auto start = Clock::now();
        peer.send(lines);
        roundTrip(peer, "done");
        report(state, client, count, start, before, cpuBefore);
    }
}
BENCHMARK(ChannelLines)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same lines split over two networks, each server sending its half at the same time.
void TwoNetworks(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string half = channelLines(count / 2);
    for (auto _ : state) {
        Listener first;
        Listener second;
        Client client(std::vector<int>{first.port(), second.port()}, false);
        Peer one(first.accept(30000));
        logIn(one);
        Peer two(second.accept(30000));
        logIn(two);
        roundTrip(one, "settled");
        roundTrip(two, "settled");
        const long before = client.residentBytes();
        const double cpuBefore = client.cpuSeconds();
        const auto start = Clock::now();
        std::thread other([&] {
            two.send(half);
            roundTrip(two, "done");
        });
        one.send(half);
        roundTrip(one, "done");
        other.join();
        report(state, client, count, start, before, cpuBefore);
    }
}
BENCHMARK(TwoNetworks)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
