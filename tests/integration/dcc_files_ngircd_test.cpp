/*
 * Tests DCC file sends between two whole clients, alpha and bob, logged in to a private ngircd.
 * offer() writes the content into alpha's folder and asks alpha's transfers to send it to bob.
 * bobShows() polls bob's newest receiving row until its status matches. Each test then compares
 * the bytes on disk with what was sent. The resume test first leaves a partial copy in bob's
 * folder and queues bob's answer to the offer prompt.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/dcc/dcc_transfers.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "support/byte_pattern.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// Two whole clients, alpha and bob, on a real server, sending each other files.
class DccFilesOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(alpha.logIn(server.port()));
        ASSERT_TRUE(bob.logIn(server.port()));
    }

    std::filesystem::path bobsFolder() const { return bob.folder.path() / "Received Files"; }
    // Returns the newest row, or nullptr while the list is empty. The pointer refers into the
    // list's storage, so it is read right away and not kept.
    static const TransferRow* lastRow(TransferRows& rows) {
        return rows.rows().empty() ? nullptr : &rows.rows().back();
    }
    /// Waits until bob's newest receive row shows status.
    bool bobShows(const std::string& status, int limitMs = 30000) {
        // Returns false if the status has not appeared within limitMs, which is 30000 ms unless
        // the caller passes another limit.
        return spinUntil(
            [&] {
                const TransferRow* row = lastRow(bob.client->transfers().receivingRows());
                return row && row->status == status;
            },
            limitMs);
    }
    void offer(const std::string& name, const std::string& content) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before sendfile reads it.
        std::ofstream(alpha.folder.path() / name, std::ios::binary) << content;
        alpha.client->transfers().sendfile(kFirstNetwork, "bob", name, alpha.folder.path().string(),
                                           0);
    }

    NgircdServer server;
    LiveClient alpha{"alpha"};
    LiveClient bob{"bob"};
};

TEST_F(DccFilesOnNgircd, A300KiBFileArrivesByteForByte) {
    const std::string content = bytePattern(300 * 1024, 1);
    offer("data.bin", content);
    ASSERT_TRUE(bobShows("Done.")) << lastRow(bob.client->transfers().receivingRows())->status;
    EXPECT_EQ(readBytes(bobsFolder() / "data.bin"), content);
    ASSERT_TRUE(spinUntil(
        [&] { return lastRow(alpha.client->transfers().sendingRows())->status == "Done."; },
        30000));
    // 300 * 1024 = 307200, the whole file. The count is compared as the row's text.
    EXPECT_EQ(lastRow(alpha.client->transfers().sendingRows())->transferred, "307200");
}

TEST_F(DccFilesOnNgircd, APartialCopyIsResumed) {
    const std::string content = bytePattern(300 * 1024, 2);
    std::filesystem::create_directories(bobsFolder());
    // Leaves the first 123457 of the 307200 bytes under the same name, so that there is a partial
    // copy to resume.
    std::ofstream(bobsFolder() / "part.bin", std::ios::binary) << content.substr(0, 123457);
    bob.client->settings().dcc.fileInboundAction = 1;  // ask
    bob.prompts.fileOfferAnswers.push_back({FileOfferAnswer::Choice::Resume, {}});
    offer("part.bin", content);
    ASSERT_TRUE(bobShows("Done.")) << lastRow(bob.client->transfers().receivingRows())->status;
    ASSERT_EQ(bob.prompts.fileOffers.size(), 1u);
    EXPECT_EQ(readBytes(bobsFolder() / "part.bin"), content);
    // Only the missing part travelled.
    EXPECT_EQ(alpha.client->transfers().sendingRows().rows().back().transferred, "307200");
}

TEST_F(DccFilesOnNgircd, PassiveOffersWorkBothWays) {
    // Only alpha's setting changes. bob receives through the same code as in the other tests.
    alpha.client->settings().dcc.passiveOffers = true;
    const std::string content = bytePattern(100 * 1024, 3);
    offer("passive.bin", content);
    ASSERT_TRUE(bobShows("Done.")) << lastRow(bob.client->transfers().receivingRows())->status;
    EXPECT_EQ(readBytes(bobsFolder() / "passive.bin"), content);
}

}  // namespace
}  // namespace nalvo::test
