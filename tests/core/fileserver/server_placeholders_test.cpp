#include "core/fileserver/server_placeholders.h"

#include <gtest/gtest.h>

#include <string>

namespace nalvo::test {
namespace {

TEST(ServerPlaceholders, EachPassReplacesTheFirstOfEachUntilNoneIsLeft) {
    EXPECT_EQ(expandserverplaceholders("<innick>: <slotsleft> left, bye <innick>",
                                       {{"<slotsleft>", "2"}, {"<innick>", "Peer1"}}),
              "Peer1: 2 left, bye Peer1");
    // A value may bring in another placeholder, replaced in a later pass.
    EXPECT_EQ(expandserverplaceholders("<a>", {{"<a>", "x<b>"}, {"<b>", "y"}}), "xy");
}

TEST(ServerPlaceholders, AValueHoldingItsOwnPlaceholderStillEnds) {
    const std::string grown = expandserverplaceholders("<root>", {{"<root>", "/srv/<root>"}});
    EXPECT_LE(grown.size(), kMaxPlaceholderText + 16);
    EXPECT_TRUE(grown.starts_with("/srv//srv/"));
    const std::string doubled =
        expandserverplaceholders("<root>", {{"<root>", "<root><root><root>"}});
    EXPECT_LE(doubled.size(), 3 * kMaxPlaceholderText);
}

}  // namespace
}  // namespace nalvo::test
