#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/common/signal.h"
#include "core/net/asker.h"
#include "core/net/line_framing.h"

namespace nalvo {

class Clock;
class Timer;
class TimerFactory;

/// The pace at which lines leave for the server, so that a long paste is not taken for a
/// flood and the connection killed: a bucket of `burst` tokens, one spent per line and one
/// won back every `intervalMs`. Lines that find the bucket empty wait in order. An interval
/// of 0 lets every line go at once.
class SendQueue {
  public:
    struct Pace {
        int burst = 5;
        int intervalMs = 2000;
    };

    /// write hands one frame to the socket.
    SendQueue(TimerFactory& timers, Clock& clock, std::function<void(const OutgoingFrame&)> write);
    ~SendQueue();
    SendQueue(const SendQueue&) = delete;
    SendQueue& operator=(const SendQueue&) = delete;

    /// Takes effect for the lines sent from now on; the bucket starts full.
    void setPace(Pace pace);
    /// Sends the frame now when a token is left and nothing waits, else queues it. A frame
    /// that answers someone automatically names its asker.
    void send(OutgoingFrame frame, std::optional<Asker> asker = std::nullopt);
    /// Sends the frame now, before everything waiting (PONG, QUIT): it spends no token.
    void sendAtOnce(const OutgoingFrame& frame);
    /// Drops every waiting line and fills the bucket again (a new connection).
    void reset();
    /// Drops the waiting lines; returns how many there were.
    std::size_t cancelWaiting();
    /// Drops the waiting answers whose asker `ignored` names; returns how many there were.
    std::size_t dropAnswers(const std::function<bool(const Asker&)>& ignored);
    std::size_t waiting() const { return m_waiting.size(); }

    /// Fires whenever the number of waiting lines changes.
    Signal<> changed;

  private:
    struct Waiting {
        OutgoingFrame frame;
        std::optional<Asker> asker;
    };

    void refill();
    void drain();
    void armTimer();

    Clock& m_clock;
    std::unique_ptr<Timer> m_timer;
    std::function<void(const OutgoingFrame&)> m_write;
    Pace m_pace;
    // Tokens are kept in milliseconds of interval, so the refill needs no fractions.
    std::int64_t m_credit = 0;
    std::int64_t m_lastRefill = 0;
    std::deque<Waiting> m_waiting;
};

}  // namespace nalvo
