// File-server visits whose chat is cut, reset or trickled at every byte: the visitor's slot is
// given back, and only the commands the visitor finished typing are carried out.
#include <gtest/gtest.h>

#include <string>

#include "core/dcc/dcc_transfers.h"
#include "core/fileserver/file_server.h"
#include "scenarios/file_server_scenario.h"
#include "scenarios/network_faults.h"

namespace nalvo::test {
namespace {

const std::string kVisit = "dir\ncd Music\nget Song.mp3\ncd ..\r\nget Readme.TXT\nquit\n";

class FileServerFaults : public FileServerScenario {
  protected:
    /// The files offered to nick so far.
    std::size_t offersTo(const std::string& nick) {
        std::size_t count = 0;
        for (const TransferRow& row : client->transfers().sendingRows().rows())
            count += row.nick == nick ? 1 : 0;
        return count;
    }
    /// Lets the heartbeats close what the visit left.
    void afterVisit() { fakes.time.advance(2 * FileServer::kHeartbeatMs); }
    /// The file server holds nothing of nick's visit.
    void expectVisitOver(const std::string& nick) {
        EXPECT_EQ(client->fileServer().usedSlots(), 0u);
        EXPECT_TRUE(client->fileServer().visitors().empty());
        EXPECT_EQ(dccChat(nick), nullptr);
        EXPECT_TRUE(client->dccChats().rows().empty());
    }
};

/// The "get" lines typed to the end (LF) in the first `at` bytes of the visit.
std::size_t finishedGets(std::size_t at) {
    std::size_t gets = 0;
    for (std::size_t start = 0, end; (end = kVisit.find('\n', start)) < at; start = end + 1)
        gets += kVisit.compare(start, 4, "get ") == 0 ? 1 : 0;
    return gets;
}

TEST_F(FileServerFaults, AVisitBrokenAtAnyByteGivesItsSlotBackAndRunsOnlyWholeCommands) {
    FakeStreamSocket* whole = visit("whole");
    ASSERT_NE(whole, nullptr);
    whole->feed(kVisit);
    const Strings answers = received(*whole);
    const Strings shown = styledLines(*dccChat("whole"));
    afterVisit();
    expectVisitOver("whole");
    EXPECT_EQ(offersTo("whole"), 2u);

    FakeStreamSocket* slow = visit("slow");
    ASSERT_NE(slow, nullptr);
    slow->trickle(kVisit);
    EXPECT_EQ(received(*slow), answers) << "fed a byte at a time";
    ASSERT_NE(dccChat("slow"), nullptr);
    Strings slowShown = styledLines(*dccChat("slow"));
    for (std::string& line : slowShown)
        if (line.starts_with("1:<slow>")) line.replace(3, 4, "whole");
    EXPECT_EQ(slowShown, shown);
    afterVisit();
    expectVisitOver("slow");
    EXPECT_EQ(offersTo("slow"), 2u);

    const int idleTimers = fakes.time.activeTimers();
    int serial = 0;
    for (const Fault fault : kFaults) {
        for (std::size_t at = 0; at < kVisit.size(); ++at) {
            SCOPED_TRACE(faultAt(fault, at, kVisit.size()));
            const std::string nick = "v" + std::to_string(++serial);
            FakeStreamSocket* visitor = visit(nick);
            ASSERT_NE(visitor, nullptr);
            breakAfter(*visitor, kVisit, at, fault);
            afterVisit();
            expectVisitOver(nick);
            EXPECT_EQ(offersTo(nick), finishedGets(at));
            // The offers' transfers count down, nothing of the visit's own.
            EXPECT_EQ(fakes.time.activeTimers(), idleTimers);
            if (HasFailure()) return;
        }
    }
}

// The server connection drops during a visit: the file server stops with it, and once the
// client is back and the user switches it on again, the visit holds no slot.
TEST_F(FileServerFaults, AServerDropAtAnyByteOfAVisitGivesItsSlotBack) {
    int serial = 0;
    for (std::size_t at = 0; at < kVisit.size(); ++at) {
        SCOPED_TRACE("server lost at byte " + std::to_string(at) + " of the visit");
        const std::string nick = "v" + std::to_string(++serial);
        FakeStreamSocket* visitor = visit(nick);
        ASSERT_NE(visitor, nullptr);
        visitor->feed(std::string_view(kVisit).substr(0, at));
        server->closeFromPeer();
        EXPECT_FALSE(client->fileServer().isOn());
        // The visit's chat is closed, its connection with it.
        EXPECT_TRUE(!fakes.sockets.holds(visitor) || visitor->closedByClient());
        ASSERT_TRUE(client->connection().reconnectPending());
        while (!client->connection().lookupPending())
            fakes.time.advanceSeconds(1);
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
        ASSERT_TRUE(client->connection().isLoggedIn());
        client->fileServer().setOn(true);
        afterVisit();
        expectVisitOver(nick);
        EXPECT_EQ(offersTo(nick), finishedGets(at));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace nalvo::test
