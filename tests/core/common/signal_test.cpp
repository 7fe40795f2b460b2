#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/common/signal.h"

namespace nalvo {
namespace {

// A copy would share the original's listeners and hand out colliding connection ids; a
// moved-from signal would have no list left to notify.
static_assert(!std::is_copy_constructible_v<Signal<int>> &&
              !std::is_copy_assignable_v<Signal<int>>);
static_assert(!std::is_move_constructible_v<Signal<int>> &&
              !std::is_move_assignable_v<Signal<int>>);

TEST(Signal, CallsListenersInOrderUntilTheirConnectionEnds) {
    Signal<int> signal;
    std::vector<std::string> calls;
    auto first = signal.connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    std::optional<Signal<int>::Connection> second =
        signal.connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    signal(1);
    second.reset();
    signal(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Signal, ListenerMayDisconnectItselfOrAddAnotherWhileNotified) {
    Signal<> signal;
    int selfCalls = 0;
    int lateCalls = 0;
    Signal<>::Connection self;
    Signal<>::Connection late;
    self = signal.connect([&] {
        ++selfCalls;
        self.reset();
        late = signal.connect([&] { ++lateCalls; });
    });
    signal();
    EXPECT_EQ(lateCalls, 0);  // added during the notification: first called next time
    signal();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

// A listener's connection kept by an object that outlives the signal (a page watching a model
// that went first) holds nothing of it: what the listener captured goes with the signal, and
// ending the connection later touches nothing.
TEST(Signal, ConnectionOutlivingTheSignalIsHarmless) {
    Signal<>::Connection connection;
    const auto captured = std::make_shared<int>(0);
    {
        Signal<> signal;
        connection = signal.connect([captured] { ++*captured; });
        signal();
        EXPECT_EQ(captured.use_count(), 2);
    }
    EXPECT_EQ(captured.use_count(), 1);
    connection.reset();
    EXPECT_EQ(*captured, 1);
}

}  // namespace
}  // namespace nalvo
