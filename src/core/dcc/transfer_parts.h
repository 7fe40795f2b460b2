#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nalvo {

class Clock;
class EventEngine;
class FileServerHooks;
class DccNetworks;
class Launcher;
class Listener;
class Prompts;
class SocketFactory;
class StatusLine;
class TimerFactory;
struct Settings;

/// What the file transfers need of the rest of the client.
struct TransferParts {
    DccNetworks& networks;
    SocketFactory& sockets;
    TimerFactory& timers;
    Clock& clock;
    StatusLine& status;
    EventEngine& events;
    Prompts& prompts;
    Launcher& launcher;
    const Settings& settings;
    std::filesystem::path programFolder;
    /// The listening ports of DCC chats, which offers must not take.
    std::function<std::vector<int>()> chatPorts;
    /// Puts nick and address on the ignore list for the default time.
    std::function<void(const std::string& nick, const std::string& address)> ignoreadd;
    /// The file server: its upload folder and credits, and its best rate. Set once it exists.
    FileServerHooks* fileServer = nullptr;
};

/// Where DCC offers listen: every address of the machine.
inline constexpr const char* kDccListenAddress = "0.0.0.0";
/// Seconds without activity after which a waiting or stalled transfer is given up.
inline constexpr int kTransferTimeoutSeconds = 240;
/// The transfer timers' interval.
inline constexpr int kTransferTimerMs = 5000;

/// A listener on the first free port from 1060 up that `taken` does not hold; a port some
/// other program holds is passed over, up to kListenAttempts of them. Sets `port`; nothing
/// when no port could be had.
std::unique_ptr<Listener> listenForDcc(SocketFactory& sockets, std::vector<int> taken, int& port);
inline constexpr int kListenAttempts = 20;

/// trunc(done / total * 100) + "%"; "100%" for a total of 0.
std::string percentText(std::uint64_t done, std::uint64_t total);
/// Kilobytes (1000 bytes) per second; elapsed times below a millisecond count as one.
double kilobytesPerSecond(std::uint64_t bytes, std::int64_t elapsedMs);
/// The rate as the lists show it, with its unit ("12.3 KB/s", "340 MB/s").
std::string rateText(std::uint64_t bytes, std::int64_t elapsedMs);
/// The 4 bytes of an acknowledgement: the low 32 bits of the position, most significant first.
std::string acknowledgement(std::uint64_t position);
/// "\x01" + text + "\x01".
std::string ctcp(const std::string& text);

}  // namespace nalvo
