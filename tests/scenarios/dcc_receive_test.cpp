/*
 * Drives the receiving side of DCC file transfers through the whole client on fakes. Bob's CTCP
 * offers arrive as fed server lines, the test plays bob's end on fake sockets, and fake time runs
 * the timers. Each test checks the transfer row, the status line, the file on disk, and the lines
 * or 4-byte acknowledgements the client sends back. By default an offer is fetched at once. With
 * fileInboundAction set to 1 it goes through the queued prompt answers, and with 2 it is dropped
 * without a prompt.
 */
#include <gtest/gtest.h>

#include "scenarios/dcc_files_fixture.h"

namespace nalvo::test {
namespace {

using Choice = FileOfferAnswer::Choice;

class DccReceive : public DccFilesScenario {};

TEST_F(DccReceive, AnOfferIsFetchedWrittenAndAcknowledged) {
    // The number-form address here is checked below as the peer address 192.0.2.7. The quotes keep
    // the blank in the file name.
    fromBob("DCC SEND \"my file.txt\" 3221225991 1060 5000");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    ASSERT_TRUE(bob->isConnecting());
    EXPECT_EQ(bob->peerAddress(), "192.0.2.7");
    EXPECT_EQ(bob->peerPort(), 1060);
    EXPECT_EQ(status(), "bob is Sending you my file.txt.");
    EXPECT_EQ(lastReceivingRow().fileName, receiveFolder().string() + "/my file.txt");
    // Until bob accepts, the row counts down from 240 seconds.
    EXPECT_EQ(lastReceivingRow().status, "Looking...240 sec. to Timeout");

    bob->acceptConnection();
    EXPECT_EQ(lastReceivingRow().status, "Receiving...");
    const std::string content = pattern(5000);
    bob->feed(content.substr(0, 1000));
    // After each chunk the client writes a 4-byte acknowledgement of the bytes held so far. 1000
    // of 5000 bytes shows as 20%.
    EXPECT_EQ(bob->takeWritten(), std::string("\x00\x00\x03\xE8", 4));
    EXPECT_EQ(lastReceivingRow().completed, "20%");
    EXPECT_EQ(lastReceivingRow().transferred, "1000");
    bob->feed(content.substr(1000));
    EXPECT_EQ(bob->takeWritten(), ack(5000));
    // With every byte in, the row waits for bob to close; the client does not close the connection
    // itself.
    EXPECT_EQ(lastReceivingRow().status, "Shutting Down...");
    EXPECT_FALSE(bob->closedByClient());  // the sender closes
    bob->closeFromPeer();
    EXPECT_EQ(readFile(receiveFolder() / "my file.txt"), content);
    // The row reads Done only after time moves on, not at the moment the connection closes.
    fakes.time.advanceSeconds(10);
    EXPECT_EQ(lastReceivingRow().status, "Done.");
    EXPECT_EQ(status(),
              "Successfully Received " + receiveFolder().string() + "/my file.txt from bob.");

    transfers().openReceivedFile(lastReceivingRow().id);
    transfers().openReceivedFolder(lastReceivingRow().id);
    // Opening the file and then its folder hands both paths to the launcher in call order.
    EXPECT_EQ(fakes.launcher.documents,
              (std::vector<std::string>{(receiveFolder() / "my file.txt").string(),
                                        receiveFolder().string()}));
}

TEST_F(DccReceive, AnExistingFileIsKeptAndTheNewOneNamedBesideIt) {
    // The existing file is left untouched, and the incoming one gets " (1)" before its extension.
    writeFile(receiveFolder() / "notes.txt", "mine");
    fromBob("DCC SEND notes.txt 2130706433 1060 3");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed("new");
    EXPECT_EQ(readFile(receiveFolder() / "notes.txt"), "mine");
    EXPECT_EQ(readFile(receiveFolder() / "notes (1).txt"), "new");
    EXPECT_EQ(lastReceivingRow().fileName, receiveFolder().string() + "/notes (1).txt");
}

// A 3000-byte partial copy, answered with Resume, makes the client request a resume from byte
// 3000.
TEST_F(DccReceive, ThePromptResumesAPartialCopy) {
    settings().dcc.fileInboundAction = 1;
    const std::string content = pattern(5000);
    writeFile(receiveFolder() / "notes.txt", content.substr(0, 3000));
    fakes.prompts.fileOfferAnswers.push_back({Choice::Resume, {}});
    fromBob("DCC SEND notes.txt 2130706433 1060 5000");
    ASSERT_EQ(fakes.prompts.fileOffers.size(), 1u);
    const FileOfferQuestion& question = fakes.prompts.fileOffers[0];
    EXPECT_EQ(question.nick, "bob");
    EXPECT_EQ(question.fileName, "notes.txt");
    EXPECT_EQ(question.size, "5000");
    EXPECT_EQ(question.folder, receiveFolder().string());
    EXPECT_TRUE(question.warning.empty());
    // resumableSize gives the partial copy's size for the folder that holds it, and nothing for a
    // folder without the file.
    EXPECT_EQ(question.resumableSize(receiveFolder().string()), 3000u);
    EXPECT_FALSE(question.resumableSize(folder().string()).has_value());
    // Answering Resume sends a RESUME with the offer's port and the copy's size instead of
    // connecting.
    EXPECT_EQ(sentLines(),
              "PRIVMSG bob :\x01"
              "DCC RESUME file.ext 1060 3000\x01\r\n");

    // An ACCEPT from someone else, or for another port, starts nothing.
    feed(
        ":mallory!m@evil.example PRIVMSG alpha :\x01"
        "DCC ACCEPT file.ext 1060 3000\x01");
    fromBob("DCC ACCEPT file.ext 1061 3000");
    // Neither the stranger's ACCEPT nor the one for port 1061 has started a transfer.
    EXPECT_EQ(transfers().receiver().activeCount(), 0u);
    fromBob("DCC ACCEPT file.ext 1060 3000");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed(content.substr(3000, 500));
    // Acknowledgements count from the start of the file: the 3000 bytes held plus 500 new gives
    // 3500.
    EXPECT_EQ(bob->takeWritten(), ack(3500));
    bob->feed(content.substr(3500));
    EXPECT_EQ(readFile(receiveFolder() / "notes.txt"), content);
}

// The answers are used in order: the first offer is rejected, and the second is accepted into
// another folder.
TEST_F(DccReceive, PromptAnswersAndOffersThatWaitForThePrompt) {
    settings().dcc.fileInboundAction = 1;
    fakes.prompts.fileOfferAnswers = {{Choice::Reject, {}},
                                      {Choice::Accept, (folder() / "elsewhere").string()}};
    // A second offer arrives while the first prompt is open: it is asked about afterwards.
    fakes.prompts.whileFileOfferOpen = [this] {
        // This offer arrives while the first prompt is open. It is asked about only after that
        // prompt is answered, and only the accepted one gets a row, in the chosen folder.
        fromBob("DCC SEND second.txt 2130706433 1061 10");
    };
    fromBob("DCC SEND first.txt 2130706433 1060 10");
    ASSERT_EQ(fakes.prompts.fileOffers.size(), 2u);
    EXPECT_EQ(fakes.prompts.fileOffers[1].fileName, "second.txt");
    ASSERT_EQ(transfers().receivingRows().rows().size(), 1u);
    EXPECT_EQ(lastReceivingRow().fileName, (folder() / "elsewhere").string() + "/second.txt");
}

TEST_F(DccReceive, ThemeFilesLoseTheirSuffixAndTheFiltersChooseTheFolder) {
    settings().dcc.fileInboundAction = 1;
    std::filesystem::create_directories(folder() / "sounds");
    settings().filters.lines = {"*.wav " + (folder() / "sounds").string()};
    fromBob("DCC SEND notes.nthzzz 2130706433 1060 10");
    fromBob("DCC SEND a.WAV 2130706433 1060 10");
    ASSERT_EQ(fakes.prompts.fileOffers.size(), 2u);
    EXPECT_EQ(fakes.prompts.fileOffers[0].fileName, "notes.nth");
    EXPECT_TRUE(fakes.prompts.fileOffers[0].theme);
    EXPECT_EQ(fakes.prompts.fileOffers[1].folder, (folder() / "sounds").string());
}

TEST_F(DccReceive, IgnoredOffersAndTheIgnoreAnswerFetchNothing) {
    // Action 2 drops the first offer without asking. The Ignore answer drops the second, so only
    // one prompt appears and no row is made.
    settings().dcc.fileInboundAction = 2;
    fromBob("DCC SEND a.txt 2130706433 1060 10");
    settings().dcc.fileInboundAction = 1;
    fakes.prompts.fileOfferAnswers.push_back({Choice::Ignore, {}});
    fromBob("DCC SEND b.txt 2130706433 1060 10");
    EXPECT_EQ(fakes.prompts.fileOffers.size(), 1u);
    EXPECT_TRUE(transfers().receivingRows().rows().empty());
}

TEST_F(DccReceive, ARefusedConnectIsReportedAtOnce) {
    fromBob("DCC SEND a.txt 2130706433 1060 10");
    // The refusal shows on the row and the status line without any time passing, and no transfer
    // stays active.
    fakes.sockets.lastStream()->failConnection();
    EXPECT_EQ(lastReceivingRow().status, "Error: Can't Connect to bob (Connection refused)");
    EXPECT_EQ(status(), "Error: Can't Connect to bob (Connection refused)");
    EXPECT_EQ(transfers().receiver().activeCount(), 0u);
}

// Bob sends 5 of the 10 bytes and then closes, so the row reads terminated rather than done.
TEST_F(DccReceive, ASenderThatGoesAwayEarlyIsReported) {
    fromBob("DCC SEND a.txt 2130706433 1060 10");
    FakeStreamSocket* bob = fakes.sockets.lastStream();
    bob->acceptConnection();
    bob->feed("12345");
    bob->closeFromPeer();
    fakes.time.advanceSeconds(10);
    EXPECT_EQ(lastReceivingRow().status, "Transfer Terminated by bob");
    EXPECT_EQ(status(), "File Receive Terminated (" + receiveFolder().string() + "/a.txt) by bob.");
}

TEST_F(DccReceive, PassiveOffersAreAnsweredWithAPortOfTheUsers) {
    // Port 0 marks a passive offer. The client listens on 1060 and answers with the same SEND
    // carrying its own port and bob's token 42, and bob then connects to it.
    fromBob("DCC SEND \"big file.bin\" 2130706433 0 6 42");
    EXPECT_EQ(sentLines(),
              "PRIVMSG bob :\x01"
              "DCC SEND \"big file.bin\" 2130706433 1060 6 42\x01\r\n");
    EXPECT_EQ(transfers().usedPorts(), std::vector<int>{1060});
    FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer();
    bob->feed("abcdef");
    EXPECT_EQ(bob->takeWritten(), ack(6));
    EXPECT_EQ(readFile(receiveFolder() / "big file.bin"), "abcdef");
}

// Two resume requests are sent 2 seconds apart. After 241 seconds the first is 241 seconds old and
// the second 239, so the sweep drops only the first.
TEST_F(DccReceive, ResumeRequestsExpireAfter240Seconds) {
    settings().dcc.fileInboundAction = 1;
    writeFile(receiveFolder() / "a.txt", "12");
    fakes.prompts.fileOfferAnswers = {{Choice::Resume, {}}, {Choice::Resume, {}}};
    fromBob("DCC SEND a.txt 2130706433 1060 10");
    fakes.time.advanceSeconds(2);
    fromBob("DCC SEND a.txt 2130706433 1061 10");
    fakes.time.advanceSeconds(239);
    transfers().sweeppendingresumes();
    EXPECT_EQ(transfers().receiver().pendingResumeCount(), 1u);
    fromBob("DCC ACCEPT file.ext 1060 2");
    // The ACCEPT for the swept request starts nothing; the one still pending starts a transfer.
    EXPECT_EQ(transfers().receiver().activeCount(), 0u);
    fromBob("DCC ACCEPT file.ext 1061 2");
    EXPECT_EQ(transfers().receiver().activeCount(), 1u);
}

TEST_F(DccReceive, TheRemoveButtonsCancelAndClearRows) {
    fromBob("DCC SEND a.txt 2130706433 1060 10");
    FakeStreamSocket* first = fakes.sockets.lastStream();
    fromBob("DCC SEND b.txt 2130706433 1061 10");
    fakes.sockets.lastStream()->failConnection();
    // Only the row whose connect failed is removed. Removing the remaining row by id also closes
    // its still-connecting socket.
    transfers().removeDeadReceivingRows();
    ASSERT_EQ(transfers().receivingRows().rows().size(), 1u);
    transfers().removeReceivingRows({lastReceivingRow().id});
    EXPECT_TRUE(transfers().receivingRows().rows().empty());
    EXPECT_TRUE(first->closedByClient());
}

}  // namespace
}  // namespace nalvo::test
