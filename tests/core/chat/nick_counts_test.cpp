#include <gtest/gtest.h>

#include "core/chat/nick_counts.h"
#include "core/chat/nick_list.h"
#include "core/common/server_features.h"

namespace nalvo {
namespace {

// Owners and admins count as operators, half-operators with the voiced, as the list groups
// them; the words follow the numbers.
TEST(NickCounts, GroupsAsTheListDrawsThemAndSaysSo) {
    NickList list;
    EXPECT_EQ(nickCountsText(countNicks(list)), "0 users: 0 ops, 0 voiced, 0 others");
    list.addMany({{'a', "amy"}, {'c', "bob"}, {'c', "cy"}, {'c', "dee"}});
    EXPECT_EQ(countNicks(list), (NickCounts{4, 1, 0, 3}));
    EXPECT_EQ(nickCountsText(countNicks(list)), "4 users: 1 op, 0 voiced, 3 others");
    list.remove("cy");
    list.remove("dee");
    list.setStatus("bob", 'b');
    EXPECT_EQ(nickCountsText(countNicks(list)), "2 users: 1 op, 1 voiced, 0 others");
    list.remove("bob");
    EXPECT_EQ(nickCountsText(countNicks(list)), "1 user: 1 op, 0 voiced, 0 others");

    ServerFeatures five;
    ASSERT_TRUE(five.setRanks("qaohv", "~&@%+"));
    NickList ranked;
    ranked.useFeatures(&five);
    ranked.addMany({{'a', "owner"},
                    {'b', "admin"},
                    {'c', "op"},
                    {'d', "half"},
                    {'e', "voice"},
                    {five.noRank(), "user"}});
    EXPECT_EQ(countNicks(ranked), (NickCounts{6, 3, 2, 1}));
}

}  // namespace
}  // namespace nalvo
