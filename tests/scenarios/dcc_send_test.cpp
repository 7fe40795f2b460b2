/*
 * Drives the sending side of DCC file transfers. /dcc send, run in the server conversation, makes
 * the client listen on a port and offer the file to bob. The test plays bob by accepting on the
 * fake listener and feeding 4-byte acknowledgements. Each test starts with a 10000-byte file under
 * out/. The checks cover the offer lines, the row's countdown and final status, RESUME and ACCEPT,
 * ports passed over or freed, passive offers where the client connects out, sound requests, and
 * teardown when the server link is lost.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/dcc/file_sender.h"
#include "scenarios/dcc_files_fixture.h"

namespace nalvo::test {
namespace {

class DccSend : public DccFilesScenario {
  protected:
    // Writes the file before each test, so every test offers the same 10000 bytes.
    DccSend() {
        content = pattern(10000);
        writeFile(folder() / "out" / "my file.txt", content);
    }
    // The path contains a blank. The offer lines show the name as my_file.txt, while the row and
    // status keep the real name.
    void offerBob() { typeCommand("/dcc send bob " + (folder() / "out" / "my file.txt").string()); }
    void typeCommand(const std::string& line) {
        client->commands().runcommand(client->conversations().serverMessages(),
                                      ConversationClass::Channel, {}, line);
    }
    std::string content;
};

TEST_F(DccSend, OffersTheFileAndStreamsItToTheReceiver) {
    offerBob();
    // A NOTICE comes first, then the CTCP SEND with the number-form address, the first port 1060
    // and the size.
    EXPECT_EQ(sentLines(),
              "NOTICE bob :DCC Send my_file.txt (127.0.0.1)\r\n"
              "PRIVMSG bob :\x01"
              "DCC SEND my_file.txt 2130706433 1060 10000\x01\r\n");
    EXPECT_EQ(status(), "Sending my file.txt to bob");
    EXPECT_EQ(lastLine(*client->conversations().serverMessages()),
              "-- Sending " + (folder() / "out" / "my file.txt").string() + " to bob");
    EXPECT_EQ(lastSendingRow().status, "Looking...240 sec. to Timeout");
    EXPECT_EQ(lastSendingRow().fileName, (folder() / "out").string() + "/my file.txt");
    FakeListener* listener = fakes.sockets.lastListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->port(), 1060);

    fakes.time.advanceSeconds(5);
    // The countdown drops by the seconds passed: 240 minus 5 gives 235.
    EXPECT_EQ(lastSendingRow().status, "Looking...235 sec. to Timeout");

    FakeStreamSocket* bob = listener->acceptPeer();
    ASSERT_NE(bob, nullptr);
    EXPECT_FALSE(listener->isListening());  // one receiver per offer
    // The fake connection takes everything at once: the whole file is handed over.
    EXPECT_EQ(bob->written(), content);
    EXPECT_EQ(lastSendingRow().status, "Shutting Down...");
    EXPECT_EQ(lastSendingRow().transferred, "10000");
    EXPECT_EQ(lastSendingRow().completed, "100%");

    // The receiver has it all: the sender lets go of the connection.
    bob->feed(ack(4096) + ack(8192) + ack(10000));
    EXPECT_TRUE(bob->closedByClient());
    fakes.time.advanceSeconds(15);
    EXPECT_EQ(lastSendingRow().status, "Done.");
    EXPECT_TRUE(statusShows("File Successfully Sent to bob(my file.txt)"));
    EXPECT_EQ(transfers().sender().activeCount(), 0u);
}

// RESUME from another nick is ignored, and a position past the file's 10000 bytes gets no answer.
// The valid position is accepted, and sending starts there.
TEST_F(DccSend, ResumeFromTheOfferedNickStartsLaterAndIsAccepted) {
    offerBob();
    sentLines();
    feed(
        ":mallory!m@evil.example PRIVMSG alpha :\x01"
        "DCC RESUME file.ext 1060 9000\x01");
    fromBob("DCC RESUME file.ext 1060 99999");  // past the end: refused
    EXPECT_EQ(sentLines(), "");
    fromBob("DCC RESUME file.ext 1060 4096");
    EXPECT_EQ(sentLines(),
              "PRIVMSG bob :\x01"
              "DCC ACCEPT file.ext 1060 4096\x01\r\n");
    FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer();
    EXPECT_EQ(bob->written(), content.substr(4096));
}

TEST_F(DccSend, AReceiverThatClosesEarlyEndsTheTransfer) {
    struct Row {
        const char* name;
        std::string acks;
        bool allQueued;
    };
    // The receiver leaves before everything is written, after part is acknowledged, or without any
    // acknowledgement. Every case ends as terminated.
    for (const Row& row : {Row{"closed while sending", ack(4096), false},
                           Row{"closed with part acknowledged", ack(8192), true},
                           Row{"closed without a word", "", true}}) {
        SCOPED_TRACE(row.name);
        // Clears the previous iteration's ended row, because the same file is offered again.
        transfers().removeDeadSendingRows();
        offerBob();
        FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer();
        if (row.allQueued) bob->reportWritten();
        bob->feed(row.acks);
        bob->closeFromPeer();
        fakes.time.advanceSeconds(15);
        EXPECT_EQ(lastSendingRow().status, "Transfer Terminated by bob");
        EXPECT_EQ(status(), "File Send Terminated by bob");
    }
}

TEST_F(DccSend, AnOfferNobodyTakesTimesOutAndFreesItsPort) {
    offerBob();
    EXPECT_EQ(transfers().usedPorts(), std::vector<int>{1060});
    // 235 seconds leave 5 on the countdown. Ten more pass the 240-second limit, which ends the
    // offer and releases its port.
    fakes.time.advanceSeconds(235);
    EXPECT_EQ(lastSendingRow().status, "Looking...5 sec. to Timeout");
    EXPECT_TRUE(fakes.sockets.lastListener()->isListening());  // still waiting for bob
    fakes.time.advanceSeconds(10);
    EXPECT_EQ(lastSendingRow().status, "Timeout Error: Can't find bob");
    EXPECT_EQ(status(), "File Send Aborted: Can't find bob");
    EXPECT_TRUE(transfers().usedPorts().empty());
}

TEST_F(DccSend, APortAnotherProgramHoldsIsPassedOver) {
    // With 1060 refused as in use, the offer moves on to 1061.
    fakes.sockets.refuseListen(1060, EADDRINUSE);
    offerBob();
    EXPECT_NE(sentLines().find("DCC SEND my_file.txt 2130706433 1061 10000"), std::string::npos);
    EXPECT_EQ(transfers().usedPorts(), std::vector<int>{1061});
}

// The sparse file is 2^32 + 10 bytes long, which is 4294967306. Resuming at 4294967296 leaves 10
// bytes to send, and the acknowledgement of the end keeps only the low 32 bits, which gives 10.
TEST_F(DccSend, FilesOver4GiBAreAcknowledgedInTheLow32Bits) {
    // Only the acknowledgement arithmetic is at stake: a sparse file of 4 GiB + 10 bytes.
    const std::filesystem::path big = folder() / "out" / "big.bin";
    {
        std::ofstream file(big, std::ios::binary);
        file.seekp(0x100000000ll + 9);
        file.put('z');
    }
    typeCommand("/dcc send bob " + big.string());
    EXPECT_NE(sentLines().find("DCC SEND big.bin 2130706433 1060 4294967306"), std::string::npos);
    fromBob("DCC RESUME file.ext 1060 4294967296");
    EXPECT_NE(sentLines().find("DCC ACCEPT file.ext 1060 4294967296"), std::string::npos);
    FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer();
    EXPECT_EQ(bob->written().size(), 10u);
    bob->reportWritten();
    bob->feed(ack(10));  // 4 GiB + 10 with the high bits gone
    EXPECT_TRUE(bob->closedByClient());
    fakes.time.advanceSeconds(15);
    EXPECT_EQ(lastSendingRow().status, "Done.");
}

TEST_F(DccSend, PassiveOffersConnectToThePortTheReceiverNames) {
    settings().dcc.passiveOffers = true;
    offerBob();
    // A passive offer carries port 0 and a token and opens no listening port. Bob's SEND reply
    // with port 5000 makes the client connect to that port and stream the file.
    EXPECT_NE(sentLines().find("DCC SEND my_file.txt 2130706433 0 10000 1\x01"), std::string::npos);
    EXPECT_TRUE(transfers().usedPorts().empty());
    fromBob("DCC SEND my_file.txt 2130706433 5000 10000 1");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    ASSERT_TRUE(bob->isConnecting());
    EXPECT_EQ(bob->peerAddress(), "127.0.0.1");
    EXPECT_EQ(bob->peerPort(), 5000);
    bob->acceptConnection();
    EXPECT_EQ(bob->written(), content);
    EXPECT_TRUE(transfers().receivingRows().rows().empty());  // an answer, not an offer
}

TEST_F(DccSend, ARefusedPassiveConnectIsReportedAtOnce) {
    settings().dcc.passiveOffers = true;
    offerBob();
    fromBob("DCC SEND my_file.txt 2130706433 5000 10000 1");
    // The refusal shows at once on the sending row, without any time passing.
    fakes.sockets.lastStream()->failConnection();
    EXPECT_EQ(lastSendingRow().status, "Error: Can't Connect to bob (Connection refused)");
    EXPECT_EQ(status(), "Error: Can't Connect to bob (Connection refused)");
}

TEST_F(DccSend, ASoundRequestSendsTheSoundFile) {
    settings().sound.acceptRequests = true;
    settings().sound.defaultSoundPath = (folder() / "sounds").string();
    writeFile(folder() / "sounds" / "Beep.wav", "RIFF....");
    // With requests accepted, "!alpha beep.wav" finds Beep.wav in the default sound folder despite
    // the case, and offers its 8 bytes to bob.
    feed(":bob!b@bob.example PRIVMSG alpha :!alpha beep.wav");
    EXPECT_NE(sentLines().find("PRIVMSG bob :\x01"
                               "DCC SEND Beep.wav 2130706433 1060 8\x01"),
              std::string::npos);
    EXPECT_EQ(lastSendingRow().nick, "bob");
}

TEST_F(DccSend, NothingIsOfferedToTheUserOrTwiceOrForAMissingFile) {
    // Nothing is sent for an offer to the user's own nick or for a missing file.
    typeCommand("/dcc send alpha " + (folder() / "out" / "my file.txt").string());
    typeCommand("/dcc send bob " + (folder() / "nothere").string());
    EXPECT_EQ(sentLines(), "");
    offerBob();
    sentLines();
    // The same file offered again while its first offer is active sends nothing and adds no row.
    offerBob();
    EXPECT_EQ(sentLines(), "");
    EXPECT_EQ(transfers().sendingRows().rows().size(), 1u);
}

TEST_F(DccSend, TheConnectionsEndWhenTheServerIsLost) {
    offerBob();
    FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer();
    // Losing the server closes the DCC connection and leaves no active send.
    server->closeFromPeer();
    EXPECT_TRUE(bob->closedByClient());
    EXPECT_EQ(transfers().sender().activeCount(), 0u);
}

}  // namespace
}  // namespace nalvo::test
