#pragma once

#include <functional>
#include <memory>

namespace nalvo {

class Clock;
class Timer;
class TimerFactory;

/// How much one turn of a BatchLoop takes on: at most `steps` steps, and no more once it has run
/// for `millis` milliseconds.
struct BatchLimits {
    int steps = 500;
    int millis = 8;
};

/// Works through a long run of steps (the lines of a burst) in bounded turns of the event
/// loop: a turn takes steps until there is no more work, or it has taken `steps` of them or
/// spent `millis` milliseconds, and then leaves the rest to a turn posted to the loop. Input
/// and paints get through between turns, and no step ever runs inside another.
class BatchLoop {
  public:
    /// `step` handles one piece of work and says whether it found any.
    BatchLoop(TimerFactory& timers, const Clock& clock, std::function<bool()> step,
              BatchLimits limits = {});
    ~BatchLoop();
    BatchLoop(const BatchLoop&) = delete;
    BatchLoop& operator=(const BatchLoop&) = delete;

    /// There is work: a turn runs now, unless one is running (it goes on with the new work)
    /// or posted (that turn takes it).
    void run();
    /// Drops the posted turn and ends the running one after its current step.
    void cancel();
    /// A turn is running or posted.
    bool busy() const;

  private:
    void turn();

    const Clock& m_clock;
    std::unique_ptr<Timer> m_next;
    // A step may destroy its loop (the chat it reads closes): the turn holds the step while
    // it runs, and checks afterwards that the loop still lives.
    std::shared_ptr<const std::function<bool()>> m_step;
    std::shared_ptr<bool> m_life = std::make_shared<bool>(true);
    BatchLimits m_limits;
    bool m_inTurn = false;
    bool m_cancelled = false;
};

}  // namespace nalvo
