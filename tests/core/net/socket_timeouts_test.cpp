#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/socket_timeouts.h"
#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

TEST(SocketTimeouts, OneSharedTickCountsDownEverySocketAndStopsWhenNoneWait) {
    FakeTime time;
    SocketTimeouts timeouts(time);
    std::vector<std::string> fired;
    int a = 0, b = 0, c = 0;
    auto record = [&](const char* name) {
        return [&fired, &time, name] {
            fired.push_back(std::string(name) + "@" + std::to_string(time.steadyMillis()));
        };
    };
    timeouts.start(&a, 100, record("a"));
    time.advance(500);
    // Joins the running tick half-way through a second: fires 59.5 s after it registered.
    timeouts.start(&b, 60, record("b"));
    // When one expiry's handler stops another socket due at the same tick, that one is gone.
    timeouts.start(&c, 60, [&] {
        fired.push_back("c");
        timeouts.stop(&a);
    });
    time.advanceSeconds(200);
    EXPECT_EQ(fired, (std::vector<std::string>{"b@60000", "c"}));
    EXPECT_EQ(time.activeTimers(), 0);

    timeouts.start(&a, 0, record("never"));
    EXPECT_FALSE(timeouts.isRegistered(&a));
    EXPECT_EQ(time.activeTimers(), 0);
}

}  // namespace
}  // namespace nalvo::test
