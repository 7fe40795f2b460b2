#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/common/batch_loop.h"
#include "fakes/fake_time.h"
#include "fakes/guarded_timers.h"

namespace nalvo {
namespace {

// A clock that moves only when a step says so, apart from the timers that post the turns.
class StepClock : public test::FakeTime {
  public:
    std::int64_t steadyMillis() const override { return now; }
    std::int64_t now = 0;
};

// Work of `count` steps, each taking `millisPerStep` on the clock; `turns` holds how many steps
// each turn took.
struct Work {
    Work(int count, int millisPerStep, BatchLimits limits)
        : left(count),
          cost(millisPerStep),
          loop(
              timers, clock, [this] { return step(); }, limits) {}

    bool step() {
        if (left == 0) return false;
        --left;
        clock.now += cost;
        turns.back() += 1;
        if (during) during();
        return true;
    }
    /// The first turn, then every turn it posted, each after the loop went back to the
    /// event loop.
    void runAll() {
        turns.push_back(0);
        loop.run();
        clock.advance(0);
    }

    StepClock clock;
    std::vector<int> turns;
    // Each tick of a posted turn starts a new count.
    test::GuardedTimers timers{clock, [this](const std::function<void()>& tick) {
                                   turns.push_back(0);
                                   tick();
                               }};
    int left;
    int cost;
    std::function<void()> during;
    BatchLoop loop;
};

TEST(BatchLoop, ATurnEndsAfterItsStepsOrItsTime) {
    struct Case {
        int work;
        int millisPerStep;
        BatchLimits limits;
        std::vector<int> turns;
    };
    const Case cases[] = {
        {10, 0, {3, 8}, {3, 3, 3, 1}},  // by count
        {7, 3, {100, 8}, {3, 3, 1}},    // by time: the step that passes 8 ms ends the turn
        {4, 0, {3, 8}, {3, 1}},
        {2, 0, {3, 8}, {2}},  // a short burst is handled at once, nothing posted
    };
    for (const Case& c : cases) {
        Work work(c.work, c.millisPerStep, c.limits);
        work.runAll();
        EXPECT_EQ(work.turns, c.turns) << c.work << " steps of " << c.millisPerStep << " ms";
    }
}

// A step may cancel the loop (the connection is torn down) or destroy it (the chat closes): the
// turn stops after that step; work that comes after a cancel gets a turn of its own.
TEST(BatchLoop, ACancelOrADestroyInsideAStepEndsTheTurnThere) {
    Work cancelled(10, 0, {100, 8});
    cancelled.during = [&] {
        if (cancelled.left != 7) return;
        cancelled.loop.cancel();
        cancelled.loop.run();  // the next stream's bytes, arriving in the same step
    };
    cancelled.runAll();
    EXPECT_EQ(cancelled.turns, (std::vector<int>{3, 7}));

    StepClock clock;
    int steps = 0;
    std::unique_ptr<BatchLoop> loop;
    loop = std::make_unique<BatchLoop>(clock, clock, [&] {
        if (++steps == 2) loop.reset();
        return true;
    });
    loop->run();
    EXPECT_EQ(loop, nullptr);
    EXPECT_EQ(steps, 2);
    clock.advance(0);
    EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace nalvo
