#include "core/common/event_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace nalvo::test {
namespace {

TEST(EventList, HoldsTheEventsInSoundKeyOrderWithTheirInterruptFlags) {
    const auto& events = eventList();
    EXPECT_EQ(events.front().name, "You Connecting to Server");
    EXPECT_EQ(events[3].name, "A User on your Notify List as Left IRC");
    EXPECT_EQ(events[25].name, "Inbound Message");
    EXPECT_EQ(events.back().name, "Channel Mode has Changed");

    const std::set<std::size_t> interrupting = {0, 1, 4, 5, 6, 12, 22, 24, 28, 32};
    std::set<std::string> names;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].interrupts, interrupting.contains(i)) << events[i].name;
        names.emplace(events[i].name);
    }
    EXPECT_EQ(names.size(), kEventCount);
}

}  // namespace
}  // namespace nalvo::test
