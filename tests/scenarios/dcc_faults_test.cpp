// DCC transfers whose connection is cut, reset or trickled at every byte: a transfer is
// reported done only when the whole file arrived, and what arrived is on disk as it came.
#include <gtest/gtest.h>

#include <string>

#include "core/dcc/file_receiver.h"
#include "core/dcc/file_sender.h"
#include "scenarios/dcc_files_fixture.h"
#include "scenarios/network_faults.h"

namespace nalvo::test {
namespace {

/// The texts of a row a user reads, without its id.
std::string shown(const TransferRow& row) {
    // Joins the six visible fields with " | " and leaves the id out, so the text of two different
    // transfers can be compared as a whole.
    return row.fileName + " | " + row.completed + " | " + row.size + " | " + row.transferred +
           " | " + row.rate + " | " + row.status;
}

// Every test here plays bob on fake sockets and cuts his connection at each possible byte, so the
// transfers are kept small.
class DccFaults : public DccFilesScenario {
  protected:
    // With a resume from byte 100, only the last 200 of these 300 bytes travel over the
    // connection.
    static constexpr std::size_t kSize = 300;

    /// bob offers name (kSize bytes) and the user takes it, from resumeFrom when that is not
    /// 0; returns bob's end of the connection, connected.
    FakeStreamSocket* takeOffer(const std::string& name, std::size_t resumeFrom) {
        // The address and port are fixed at 1060. The name is unquoted, so names must contain no
        // blanks, which the fX.bin names satisfy.
        const std::string offer = "DCC SEND " + name + " 2130706433 1060 " + std::to_string(kSize);
        if (resumeFrom == 0) {
            // Action 0 makes the client connect straight after the offer, with no prompt.
            settings().dcc.fileInboundAction = 0;
            fromBob(offer);
        } else {
            // A partial copy holding the first resumeFrom bytes makes Resume a possible answer.
            // The queued answer makes the client send RESUME, and bob's ACCEPT for the same port
            // and position starts the connection.
            writeFile(receiveFolder() / name, content.substr(0, resumeFrom));
            settings().dcc.fileInboundAction = 1;
            fakes.prompts.fileOfferAnswers.push_back({FileOfferAnswer::Choice::Resume, {}});
            fromBob(offer);
            fromBob("DCC ACCEPT file.ext 1060 " + std::to_string(resumeFrom));
        }
        FakeStreamSocket* bob = fakes.sockets.lastStream();
        // Returns null when no connect attempt followed the offer; callers assert on that.
        if (!bob || !bob->isConnecting()) return nullptr;
        bob->acceptConnection();
        // Drains the RESUME line and anything else the client sent, so later reads start empty.
        sentLines();
        return bob;
    }
    /// The row and status line once the transfer's end has been shown.
    std::string finish() {
        // Moves time past the receiver's linger, with 5 seconds to spare, so the row shows its
        // final status.
        fakes.time.advanceSeconds(FileReceiver::kLingerSeconds + 5);
        return shown(lastReceivingRow()) + " / " + status();
    }

    // Every transfer sends the same bytes, so what is on disk can be checked against a prefix of
    // this string.
    const std::string content = pattern(kSize);
};

TEST_F(DccFaults, AReceiveBrokenAtAnyByteIsNeverDoneAndKeepsWhatArrived) {
    // Each pass runs once for a whole transfer and once for one resumed after byte 100.
    for (const std::size_t resumeFrom : {std::size_t{0}, std::size_t{100}}) {
        const std::string rest = content.substr(resumeFrom);
        // The counter restarts on each pass. takeOffer rewrites any partial copy before it is
        // used, so reused names start from the intended bytes.
        int serial = 0;
        const auto nextName = [&] { return "f" + std::to_string(++serial) + ".bin"; };

        // Baseline run: the rest arrives in one piece, then bob closes. Its shown text becomes the
        // reference for the byte-by-byte run.
        std::string name = nextName();
        ASSERT_NE(takeOffer(name, resumeFrom), nullptr);
        fakes.sockets.lastStream()->feed(rest);
        fakes.sockets.lastStream()->closeFromPeer();
        const std::string whole = finish();
        EXPECT_EQ(lastReceivingRow().status, "Done.");
        EXPECT_EQ(readFile(receiveFolder() / name), content);

        // The same transfer with the rest fed one byte at a time. Its shown text must match the
        // baseline once the name is swapped.
        name = nextName();
        ASSERT_NE(takeOffer(name, resumeFrom), nullptr);
        fakes.sockets.lastStream()->trickle(rest);
        fakes.sockets.lastStream()->closeFromPeer();
        std::string trickled = finish();
        // The two differ in the file's name only.
        for (std::size_t at; (at = trickled.find(name)) != std::string::npos;)
            trickled.replace(at, name.size(), "f1.bin");
        EXPECT_EQ(trickled, whole) << "fed a byte at a time";
        // Timers still running after two finished transfers are taken as the idle count. A broken
        // transfer must not leave one more behind.
        const int idleTimers = fakes.time.activeTimers();

        for (const Fault fault : kFaults) {
            // The cut point stops one short of rest.size(), because a cut there would deliver the
            // whole file, which counts as done.
            for (std::size_t at = 0; at < rest.size(); ++at) {
                SCOPED_TRACE(faultAt(fault, at, rest.size()) + ", resumed from " +
                             std::to_string(resumeFrom));
                name = nextName();
                FakeStreamSocket* bob = takeOffer(name, resumeFrom);
                ASSERT_NE(bob, nullptr);
                breakAfter(*bob, rest, at, fault);
                finish();
                const TransferRow& row = lastReceivingRow();
                EXPECT_EQ(row.status, "Transfer Terminated by bob");
                // Never reported done: the row is below 100% and its transferred count differs
                // from the size.
                EXPECT_NE(row.completed, "100%");
                EXPECT_NE(row.transferred, row.size);
                EXPECT_EQ(status(), "File Receive Terminated (" + receiveFolder().string() + "/" +
                                        name + ") by bob.");
                EXPECT_FALSE(transfers().receiver().finishedFile(row.id));
                EXPECT_EQ(transfers().receiver().activeCount(), 0u);
                EXPECT_EQ(fakes.time.activeTimers(), idleTimers);
                // The file holds the partial copy plus exactly the bytes that arrived. For
                // example, resumed at 100 and cut at 37, it holds the first 137 bytes of content.
                EXPECT_EQ(readFile(receiveFolder() / name), content.substr(0, resumeFrom + at));
                std::filesystem::remove(receiveFolder() / name);
                // Stops at the first failing case instead of repeating the failure for every
                // remaining cut point.
                if (HasFailure()) return;
            }
        }
    }
}

// The file spans three blocks. Bob acknowledges each block boundary and then the end, and the
// acknowledgements are cut at every byte.
TEST_F(DccFaults, ASendWhoseAcknowledgementsBreakAtAnyByteIsNeverDone) {
    // A file of three blocks, acknowledged block by block by bob, whole or resumed after the
    // first block.
    const std::string file = pattern(2 * FileSender::kBlockSize + 100);
    writeFile(folder() / "out" / "a.bin", file);
    for (const std::size_t resumeFrom : {std::size_t{0}, FileSender::kBlockSize}) {
        std::string acks;
        // From 0 this yields acknowledgements at kBlockSize and 2*kBlockSize plus the end, 12
        // bytes in all. From kBlockSize it yields only 2*kBlockSize plus the end, 8 bytes.
        for (std::size_t at = resumeFrom + FileSender::kBlockSize; at < file.size();
             at += FileSender::kBlockSize)
            acks += ack(static_cast<std::uint32_t>(at));
        acks += ack(static_cast<std::uint32_t>(file.size()));
        const auto offer = [&] {
            // Ended rows are cleared because each call offers the same file again.
            transfers().removeDeadSendingRows();
            client->commands().runcommand(client->conversations().serverMessages(),
                                          ConversationClass::Channel, {},
                                          "/dcc send bob " + (folder() / "out" / "a.bin").string());
            FakeListener* listener = fakes.sockets.lastListener();
            // RESUME reaches the listener's port before bob connects, so the sender starts at
            // resumeFrom.
            if (resumeFrom > 0)
                fromBob("DCC RESUME file.ext " + std::to_string(listener->port()) + " " +
                        std::to_string(resumeFrom));
            FakeStreamSocket* bob = listener->acceptPeer();
            // The fake connection takes everything at once, so the whole remainder is written in
            // one go.
            EXPECT_EQ(bob->takeWritten(), file.substr(resumeFrom));
            // Marks the written bytes as handed over, the same step the send tests take once the
            // whole file is queued.
            bob->reportWritten();
            return bob;
        };
        const auto finished = [&] {
            fakes.time.advanceSeconds(FileSender::kLingerSeconds + 5);
            return shown(lastSendingRow()) + " / " + status();
        };

        offer()->feed(acks);
        const std::string whole = finished();
        EXPECT_EQ(lastSendingRow().status, "Done.");
        offer()->trickle(acks);
        EXPECT_EQ(finished(), whole) << "fed a byte at a time";
        const int idleTimers = fakes.time.activeTimers();

        for (const Fault fault : kFaults) {
            // The cut point never reaches acks.size(), so the final acknowledgement is always at
            // least one byte short.
            for (std::size_t at = 0; at < acks.size(); ++at) {
                SCOPED_TRACE(faultAt(fault, at, acks.size()) + ", resumed from " +
                             std::to_string(resumeFrom));
                breakAfter(*offer(), acks, at, fault);
                finished();
                EXPECT_EQ(lastSendingRow().status, "Transfer Terminated by bob");
                EXPECT_EQ(status(), "File Send Terminated by bob");
                EXPECT_EQ(transfers().sender().activeCount(), 0u);
                EXPECT_EQ(fakes.time.activeTimers(), idleTimers);
            }
        }
    }
}

}  // namespace
}  // namespace nalvo::test
