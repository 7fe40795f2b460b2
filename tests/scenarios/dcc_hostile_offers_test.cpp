#include <gtest/gtest.h>

#include "core/dcc/safe_file_name.h"
#include "scenarios/dcc_files_fixture.h"

namespace nalvo::test {
namespace {

using Choice = FileOfferAnswer::Choice;

// Every file below the program folder that is not in `inside` and not one the client keeps
// for itself.
std::vector<std::filesystem::path> filesOutside(const std::filesystem::path& root,
                                                const std::filesystem::path& inside) {
    std::vector<std::filesystem::path> stray;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        if (path.starts_with(inside.string() + "/")) continue;
        const std::string name = entry.path().filename().string();
        if (name == "nalvo.ini" || name == "nlvsrvs.txt") continue;
        stray.push_back(entry.path());
    }
    return stray;
}

class DccHostileOffers : public DccFilesScenario {
  protected:
    // Files land two folders deep, so a name that climbs out would be seen.
    std::filesystem::path inbox() const { return folder() / "deep" / "inbox"; }
};

TEST_F(DccHostileOffers, NothingIsWrittenOutsideTheReceiveFolder) {
    struct Case {
        std::string name;
        std::string body;        // the CTCP request
        std::string warning;     // part of the prompt's warning; empty: not prompted
        std::string savedAs;     // the file written; empty: nothing connects
        std::size_t bytes = 20;  // what the sender sends
        std::string endStatus;   // the row once the timers ran
    };
    const std::string addr = "2130706433";
    const std::vector<Case> cases = {
        {"climbing name", "DCC SEND ../../x " + addr + " 1060 20", "", "x", 20, "Done."},
        {"absolute name", "DCC SEND /etc/passwd " + addr + " 1060 20", "", "passwd", 20, "Done."},
        {"backslash name", "DCC SEND a\\b " + addr + " 1060 20", "", "b", 20, "Done."},
        {"dot dot", "DCC SEND .. " + addr + " 1060 20", "", "file", 20, "Done."},
        {"empty quoted name", "DCC SEND \"\" " + addr + " 1060 20", "", "file (1)", 20, "Done."},
        {"quotes and blanks", "DCC SEND \"  \\\"odd\\\" name .txt\" " + addr + " 1060 20", "", "",
         0, ""},
        {"quoted blanks", "DCC SEND \" my  \"notes\".txt\" " + addr + " 1060 20", "", "", 0, ""},
        {"long name", "DCC SEND " + std::string(300, 'n') + ".txt " + addr + " 1060 20", "",
         std::string(kMaxReceivedNameBytes - 4, 'n') + ".txt", 20, "Done."},
        {"port 0", "DCC SEND p0.txt " + addr + " 0 20", "port 0", "", 0, ""},
        {"port 80", "DCC SEND p80.txt " + addr + " 80 20", "port 80", "", 0, ""},
        {"port 70000", "DCC SEND p7.txt " + addr + " 70000 20", "port 70000", "", 0, ""},
        {"address 0", "DCC SEND a0.txt 0 1060 20", "address 0", "", 0, ""},
        {"huge size", "DCC SEND huge.bin " + addr + " 1060 1099511627776", "", "huge.bin", 20,
         "Transfer Terminated by bob"},
        {"size not a number", "DCC SEND nan.bin " + addr + " 1060 lots", "", "", 0, ""},
        {"port not a number", "DCC SEND nan.bin " + addr + " http 20", "", "", 0, ""},
        {"address not a number", "DCC SEND nan.bin localhost 1060 20", "", "", 0, ""},
        {"streams past the size", "DCC SEND over.bin " + addr + " 1060 20", "", "over.bin", 5000,
         "Done."},
        {"stalls", "DCC SEND stall.bin " + addr + " 1060 20", "", "stall.bin", 7,
         "Timeout Error: Can't find bob"},
    };
    settings().dcc.fileSaveFolder = inbox().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = fakes.prompts.fileOffers.size();
        const std::size_t streams = fakes.sockets.streamCount();
        // Odd offers are asked about even though the settings take offers without asking;
        // the user accepts each one that can be accepted.
        fakes.prompts.fileOfferAnswers = {{Choice::Accept, {}}};
        fromBob(c.body);
        if (!c.warning.empty()) {
            ASSERT_EQ(fakes.prompts.fileOffers.size(), asked + 1);
            EXPECT_NE(fakes.prompts.fileOffers.back().warning.find(c.warning), std::string::npos)
                << fakes.prompts.fileOffers.back().warning;
        } else {
            EXPECT_EQ(fakes.prompts.fileOffers.size(), asked);
        }
        if (c.savedAs.empty() && c.bytes == 0) {
            // Nothing was fetched, or the accepted odd offer is left to fail on its own.
            if (fakes.sockets.streamCount() > streams) fakes.sockets.lastStream()->failConnection();
            continue;
        }
        ASSERT_GT(fakes.sockets.streamCount(), streams);
        FakeStreamSocket* bob = fakes.sockets.lastStream();
        bob->acceptConnection();
        bob->feed(pattern(c.bytes));
        if (fakes.sockets.holds(bob) && !bob->closedByClient() && c.name != "stalls")
            bob->closeFromPeer();
        fakes.time.advanceSeconds(c.name == "stalls" ? 245 : 10);
        EXPECT_EQ(lastReceivingRow().status, c.endStatus);
        const std::uint64_t kept = std::min<std::uint64_t>(c.bytes, 20);
        EXPECT_EQ(readFile(inbox() / c.savedAs), pattern(static_cast<std::size_t>(kept)));
    }
    EXPECT_TRUE(filesOutside(folder(), inbox()).empty());
    // The client still works.
    feed(":irc.example.net PING :still-there");
    EXPECT_NE(sentLines().find("PONG"), std::string::npos);
}

TEST_F(DccHostileOffers, NamesWithQuotesAndBlanksAreSavedPlainly) {
    settings().dcc.fileSaveFolder = inbox().string();
    fromBob("DCC SEND \"  my  notes .txt\" 2130706433 1060 3");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed("abc");
    EXPECT_EQ(readFile(inbox() / "my  notes .txt"), "abc");
    // A quote inside an unquoted name is dropped.
    fromBob("DCC SEND say\"hi\".txt 2130706433 1061 3");
    bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed("xyz");
    EXPECT_EQ(readFile(inbox() / "sayhi.txt"), "xyz");
    EXPECT_TRUE(filesOutside(folder(), inbox()).empty());
}

TEST_F(DccHostileOffers, OddOffersCannotBeAcceptedWhereNothingCanConnect) {
    fakes.prompts.fileOfferAnswers = {{Choice::Accept, {}}, {Choice::Accept, {}}};
    const std::size_t streams = fakes.sockets.streamCount();
    fromBob("DCC SEND p0.txt 2130706433 0 20");
    fromBob("DCC SEND p7.txt 2130706433 70000 20");
    ASSERT_EQ(fakes.prompts.fileOffers.size(), 2u);
    EXPECT_FALSE(fakes.prompts.fileOffers[0].canAccept);
    EXPECT_FALSE(fakes.prompts.fileOffers[1].canAccept);
    EXPECT_EQ(fakes.sockets.streamCount(), streams);
    // Port 80 may be taken after the warning: it is the user's call.
    fakes.prompts.fileOfferAnswers = {{Choice::Accept, {}}};
    fromBob("DCC SEND p80.txt 2130706433 80 20");
    EXPECT_TRUE(fakes.prompts.fileOffers.back().canAccept);
    EXPECT_EQ(fakes.sockets.lastStream()->peerPort(), 80);
}

}  // namespace
}  // namespace nalvo::test
