#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fileserver/file_server.h"
#include "scenarios/file_server_scenario.h"

namespace nalvo::test {
namespace {

// Two slots, the greeting notice and the busy notice saying how many are left.
class FileServerSlots : public FileServerScenario {
  protected:
    FileServerSlots() {
        Settings::FileServer& config = client->settings().fileServer;
        config.maxUsers = 2;
        config.messageGoodConnect = "welcome.txt";
        config.messageNoConnect = "busy.txt";
        writeMessage("welcome.txt", "Welcome <innick>, <slotsused> used, <slotsleft> left.\n");
        writeMessage("busy.txt", "Sorry <innick>, <slotsleft> left.\n");
    }

    void trigger(const std::string& nick) {
        feed(":" + nick + "!" + nick + "@v.example PRIVMSG #c :!fileserve");
    }
    /// "Slots Left" and "Slots Used" of the statistics.
    Strings slots() const {
        const Strings stats = client->fileServer().statisticsLines();
        return {stats[1], stats[2]};
    }
    static Strings slots(int left, int used) {
        return {"Slots Left: " + std::to_string(left), "Slots Used: " + std::to_string(used)};
    }
};

TEST_F(FileServerSlots, AnOfferNobodyTakesFreesItsSlotAtTheNextHeartbeat) {
    FakeStreamSocket* bob = visit("bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(sentLines().front(), "NOTICE bob :Welcome bob, 1 used, 1 left.");
    EXPECT_EQ(slots(), slots(1, 1));

    // carol types the word and never connects: her offer holds the last slot for now...
    trigger("carol");
    FakeListener* carolsOffer = fakes.sockets.lastListener();
    EXPECT_EQ(sentLines().front(), "NOTICE carol :Welcome carol, 2 used, 0 left.");
    EXPECT_EQ(slots(), slots(0, 2));
    trigger("dave");
    EXPECT_EQ(sentLines(), Strings{"NOTICE dave :Sorry dave, 0 left."});

    // ...until the next heartbeat, when the statistics and the admission agree it is free.
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(slots(), slots(1, 1));
    trigger("dave");
    const Strings offered = sentLines();
    ASSERT_EQ(offered.size(), 3u) << ::testing::PrintToString(offered);
    EXPECT_EQ(offered[0], "NOTICE dave :Welcome dave, 2 used, 0 left.");
    EXPECT_TRUE(
        offered[2].starts_with("PRIVMSG dave :\x01"
                               "DCC CHAT chat "))
        << offered[2];
    FakeStreamSocket* dave = fakes.sockets.lastListener()->acceptPeer("192.0.2.10", 41001);
    ASSERT_NE(dave, nullptr);
    ASSERT_NE(dccChat("dave"), nullptr);
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(slots(), slots(0, 2));

    // carol connects late, when her slot went to dave: she is told the server is full, and
    // the limit holds.
    EXPECT_EQ(carolsOffer->acceptPeer("192.0.2.11", 41002), nullptr);  // closed at once
    EXPECT_EQ(dccChat("carol"), nullptr);
    EXPECT_EQ(sentLines(), Strings{"NOTICE carol :Sorry carol, 0 left."});
    EXPECT_EQ(client->fileServer().statisticsLines()[0], "Busy Signals: 2");
    EXPECT_EQ(slots(), slots(0, 2));

    // A late visitor is let in while a slot is free.
    bob->feed("quit\n");
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(slots(), slots(1, 1));
    trigger("erin");
    FakeListener* erinsOffer = fakes.sockets.lastListener();
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(slots(), slots(1, 1));
    ASSERT_NE(erinsOffer->acceptPeer("192.0.2.12", 41003), nullptr);
    ASSERT_NE(dccChat("erin"), nullptr);
    EXPECT_TRUE(dccChat("erin")->fileserver);
    EXPECT_EQ(slots(), slots(0, 2));
}

// A get repeated while its file waits to be taken is not sent or charged again.
using FileServerGets = FileServerScenario;

TEST_F(FileServerGets, AGetOfAFileAlreadyOfferedIsNotChargedAgain) {
    writeBytes(root() / "five.bin", std::string(5000, 'x'));
    struct Case {
        bool ratio;
        Strings firstReply;
    };
    const std::vector<Case> cases = {
        {true, {"Sending five.bin", "Credit is 15000 bytes."}},
        {false, {"Sending five.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio ? "ratio mode" : "gets limit");
        Settings::FileServer& config = client->settings().fileServer;
        config.ratioActive = c.ratio;
        config.maxGets = 2;
        const std::string nick = c.ratio ? "bob" : "carol";
        FakeStreamSocket* visitor = visit(nick);
        ASSERT_NE(visitor, nullptr);
        received(*visitor);
        sentLines();
        const FileServer::Statistics before = client->fileServer().statistics();
        EXPECT_EQ(type(*visitor, "get five.bin"), c.firstReply);
        EXPECT_EQ(type(*visitor, "get FIVE.bin"), Strings{"five.bin is already offered to you."});
        EXPECT_EQ(type(*visitor, "get five.bin"), Strings{"five.bin is already offered to you."});
        const Strings sent = sentLines();
        ASSERT_EQ(sent.size(), 2u) << ::testing::PrintToString(sent);  // one DCC SEND
        EXPECT_EQ(client->fileServer().statistics().totalGets, before.totalGets + 1);
        EXPECT_EQ(client->fileServer().statistics().bytesSent, before.bytesSent + 5000);
        if (c.ratio) {
            EXPECT_EQ(client->fileServer().credits().find(nick), 15000u);
        }
        // Another file is still served: the refused gets did not count against the limit.
        EXPECT_EQ(type(*visitor, "get readme.txt").front(), "Sending readme.txt");
    }
}

}  // namespace
}  // namespace nalvo::test
