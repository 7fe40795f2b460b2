#include <gtest/gtest.h>

#include <string>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

// Modes that a server sets in its own name, as on a netjoin: the nick list follows them and
// the channel shows the server as the one who set them.
class ServerModesTest : public ChatScenario {
  protected:
    ServerModesTest() { feed(":carol!c@h.example JOIN :#c"); }

    std::string rankOf(const std::string& nick) const {
        const int index = channel->nicklist->find(nick);
        if (index < 0) return "gone";
        return channel->nicklist->itemText(static_cast<std::size_t>(index)).substr(0, 1);
    }
};

TEST_F(ServerModesTest, ModesInAServersNameReachTheNickListAndTheChannel) {
    const struct {
        const char* line;
        const char* nick;
        const char* rank;  // a operator, b voiced, c other
        Strings shown;
    } cases[] = {
        {":irc.example.net MODE #c +o carol",
         "carol",
         "a",
         {"0:*** irc.example.net has given carol Ops."}},
        {":irc.example.net MODE #c -o bob",
         "bob",
         "c",
         {"0:*** irc.example.net has De-Opped bob."}},
        // Another server of the network: its lines do not begin with the known prefix.
        {":hub.example.net MODE #c +v bob",
         "bob",
         "b",
         {"0:*** hub.example.net has given bob Voice."}},
        {":irc.example.net MODE #C +m",
         "carol",
         "a",
         {"0:*** irc.example.net has changed the Channel Mode to: Moderated."}},
        // The user's own modes and unknown channels change nothing that is shown.
        {":irc.example.net MODE alpha :+i", "alpha", "c", {}},
        {":irc.example.net MODE #elsewhere +o carol", "carol", "a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = styledLines(*channel).size();
        feed(c.line);
        EXPECT_EQ(rankOf(c.nick), c.rank);
        EXPECT_EQ(newLines(*channel, before), c.shown);
    }
    EXPECT_TRUE(channel->moderated);
}

}  // namespace
}  // namespace nalvo::test
