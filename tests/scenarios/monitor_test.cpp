#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

// A server that watches the notify list for the client (MONITOR=100): the client hands it the
// list at the login, shows its news in "Server Msgs." and the status line, and never asks with
// ISON.
class MonitorTest : public ChatScenario {
  protected:
    // The connection drops and the client comes back by itself to a server that says what it
    // offers before the end of the login.
    void reconnect(const std::string& features) {
        server->closeFromPeer();
        fakes.time.advanceSeconds(6);  // the first wait, and a second to spare
        ASSERT_EQ(fakes.hostLookup.resolve("irc.example.net", "192.0.2.7"), 1);
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        server->takeWritten();
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 005 alpha " + features +
             " :are supported by this server\r\n:irc.example.net 376 alpha :End of MOTD");
    }
    std::string serverLine() const { return lastLine(*client->conversations().serverMessages()); }
    // The lines sent that begin with `command`.
    std::vector<std::string> sent(const std::string& command) {
        std::vector<std::string> out;
        for (const std::string& line : sentLines())
            if (line.starts_with(command)) out.push_back(line);
        return out;
    }
};

TEST_F(MonitorTest, TheServerWatchesTheNotifyListInsteadOfIson) {
    NotifyList& notify = client->notifyList();
    notify.append("bob");
    notify.append("carol@Elsewhere");
    notify.append("dave");
    reconnect("MONITOR=100");
    EXPECT_EQ(sent("MONITOR"), std::vector<std::string>{"MONITOR + bob,dave"});

    feed(":irc.example.net 730 alpha :bob!b@h.example\r\n:irc.example.net 731 alpha :dave");
    EXPECT_EQ(serverLine(), "*** bob is on IRC.");
    EXPECT_TRUE(statusShows("bob is on IRC."));
    EXPECT_TRUE(notify.rows()[0].online());
    EXPECT_EQ(sent("WHOIS"), std::vector<std::string>{"WHOIS bob"});

    // The lag timer's turns ask nothing: the server tells.
    fakes.time.advanceSeconds(240);
    EXPECT_EQ(sent("ISON"), std::vector<std::string>{});
    feed(":irc.example.net 731 alpha :bob\r\n:irc.example.net 730 alpha :dave!d@h.example");
    EXPECT_EQ(serverLine(), "*** dave has joined IRC.");
    EXPECT_TRUE(statusShows("bob has Left IRC."));

    notify.append("erin");
    EXPECT_EQ(sent("MONITOR"), std::vector<std::string>{"MONITOR + erin"});
    feed(":irc.example.net 734 alpha 3 erin :Monitor list is full.");
    EXPECT_EQ(serverLine(), "*** The server's watch list is full: erin is not watched.");

    // A server without MONITOR is asked with ISON, as always.
    reconnect("NETWORK=Plain");
    EXPECT_EQ(sent("ISON"), std::vector<std::string>{"ISON bob dave erin"});
    fakes.time.advanceSeconds(120);
    EXPECT_EQ(sent("ISON"), std::vector<std::string>{"ISON bob dave erin"});
}

}  // namespace
}  // namespace nalvo::test
