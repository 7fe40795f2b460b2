#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

TEST(FakeTime, FiresDueTimersInOrderAndLetsCallbacksStopOthers) {
    FakeTime time;
    std::vector<std::string> fired;
    auto fast = time.createTimer();
    auto slow = time.createTimer();
    fast->setCallback([&] { fired.push_back("fast@" + std::to_string(time.steadyMillis())); });
    slow->setCallback([&] {
        fired.push_back("slow@" + std::to_string(time.steadyMillis()));
        fast->stop();
    });
    fast->start(400);
    slow->start(1000, false);
    time.advance(2000);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast@400", "fast@800", "slow@1000"}));
    EXPECT_EQ(time.activeTimers(), 0);
}

TEST(FakeTime, TimerDestroyedByItsOwnCallbackIsSafe) {
    FakeTime time;
    auto timer = time.createTimer();
    int ticks = 0;
    timer->setCallback([&] {
        ++ticks;
        timer.reset();
    });
    timer->start(10);
    time.advance(100);
    EXPECT_EQ(ticks, 1);
}

TEST(FakeTime, LocalTimeAdvancesWithTheClock) {
    FakeTime time;
    time.setLocal({2026, 12, 31, 23, 59, 58});
    time.advanceSeconds(3);
    const LocalDateTime now = time.localNow();
    EXPECT_EQ(time.shortDate(now), "01/01/2027");
    EXPECT_EQ(time.longTime(now), "00:00:01");
}

}  // namespace
}  // namespace nalvo::test
