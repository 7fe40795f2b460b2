#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/lag_timer.h"
#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

TEST(LagTimerTest, ChoresRunOnEverySecondTickUntilStopped) {
    FakeTime time;
    Strings done;
    const auto chore = [&done](const char* name) {
        return [&done, name] { done.push_back(name); };
    };
    LagTimer timer(time, {chore("ison"), chore("expire"), chore("chats"), chore("resumes")});
    timer.start();
    EXPECT_EQ(done, Strings{"ison"});  // the query goes out once at login
    time.advanceSeconds(60);
    EXPECT_EQ(done.size(), 1u);
    time.advanceSeconds(60);
    EXPECT_EQ(done, (Strings{"ison", "ison", "expire", "chats", "resumes"}));
    time.advanceSeconds(240);
    EXPECT_EQ(done.size(), 13u);

    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    time.advanceSeconds(600);
    EXPECT_EQ(done.size(), 13u);
    // A new login starts counting afresh: one tick is not enough.
    timer.start();
    time.advanceSeconds(60);
    EXPECT_EQ(done.size(), 14u);
}

}  // namespace
}  // namespace nalvo::test
