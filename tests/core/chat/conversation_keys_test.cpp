#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/conversation_keys.h"
#include "core/chat/registry_fixture.h"

namespace nalvo::test {
namespace {

// The keys walk the conversations the picker lists, across the networks' groups; a folded
// group's conversations are passed over.
TEST_F(NetworkGroupsTest, AltNumbersAndNeighboursWalkTheListedConversations) {
    struct Case {
        std::vector<NetworkId> folded;
        std::vector<std::string> numbered;  // Alt+1 onwards, up to the first with none
    };
    const Case cases[] = {
        {{}, {"Server Msgs.", "#a", "OtherNet", "#x", "carl", "ThirdNet", "#y"}},
        {{1}, {"Server Msgs.", "#a", "OtherNet", "ThirdNet", "#y"}},
        {{1, 2}, {"Server Msgs.", "#a", "OtherNet", "ThirdNet"}},
    };
    for (const Case& c : cases) {
        for (NetworkId network : {NetworkId{1}, NetworkId{2}})
            registry.picker().setFolded(network,
                                        std::ranges::find(c.folded, network) != c.folded.end());
        const std::string what = ::testing::PrintToString(c.folded);
        std::vector<std::string> numbered;
        for (int number = 1; Tpickeritem* record = numberedConversation(registry, number); ++number)
            numbered.push_back(record->name);
        EXPECT_EQ(numbered, c.numbered) << what;

        // Ctrl+PgDn from the first goes through the same list and round to the first again.
        registry.show(*registry.serverMessages());
        std::vector<std::string> walked;
        for (std::size_t i = 0; i < c.numbered.size(); ++i) {
            registry.show(*neighbourConversation(registry, 1));
            walked.push_back(displayedConversation(registry)->name);
        }
        std::vector<std::string> expected(c.numbered.begin() + 1, c.numbered.end());
        expected.push_back("Server Msgs.");
        EXPECT_EQ(walked, expected) << what;
        registry.show(*neighbourConversation(registry, -1));
        EXPECT_EQ(displayedConversation(registry)->name, c.numbered.back()) << what;
    }
}

// The user folded the group of the conversation on show: the keys step on from its place.
TEST_F(NetworkGroupsTest, NeighboursOfAConversationInAFoldedGroupAreItsListedNeighbours) {
    registry.show(*registry.findchannel(1, "#x"));
    registry.picker().setFolded(1, true);
    EXPECT_EQ(neighbourConversation(registry, 1), &thirdNet());
    EXPECT_EQ(neighbourConversation(registry, -1), &otherNet());
}

}  // namespace
}  // namespace nalvo::test
