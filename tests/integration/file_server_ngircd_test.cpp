#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/common/text.h"
#include "core/fileserver/file_server.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "support/byte_pattern.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// alpha runs the file server over a folder with a sub-folder; bob, another instance of the
// program on the same ngircd, visits it from #files.
class FileServerOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(alpha.logIn(server.port()));
        ASSERT_TRUE(bob.logIn(server.port()));
        const std::filesystem::path root = alpha.folder.path() / "served";
        std::filesystem::create_directories(root / "Music");
        std::ofstream(root / "Music" / "Song.bin", std::ios::binary) << content;
        std::ofstream(root / "readme.txt") << "hello";
        alpha.client->settings().fileServer.root = root.string();
        alpha.client->fileServer().setOn(true);
        bob.client->settings().dcc.chatInboundAction = 1;  // Accept without Prompt
        ASSERT_NE(alpha.join("#files"), nullptr);
        ASSERT_NE(bob.join("#files"), nullptr);
    }

    void bobTypes(const std::string& text) { bob.type(*bob.dccChat("alpha"), text); }
    /// bob types the trigger and waits for the listing of the root.
    bool visit() {
        bob.type(*bob.client->conversations().findchannel("#files"), "!FileServe");
        return bob.waitForDccLine("alpha", "<alpha> /");
    }

    const std::string content = bytePattern(200 * 1024, 7);
    NgircdServer server;
    LiveClient alpha{"alpha"};
    LiveClient bob{"bob"};
};

TEST_F(FileServerOnNgircd, AVisitorListsChangesFolderAndGetsAFileByteForByte) {
    ASSERT_TRUE(visit());
    const Strings listing = bob.dccLines("alpha");
    ASSERT_GE(listing.size(), 4u);
    EXPECT_EQ(
        Strings(listing.end() - 4, listing.end()),
        (Strings{"<alpha> /", "<alpha>  [music]", "<alpha>   readme.txt  -  5", "<alpha> /"}));
    bobTypes("cd music");
    ASSERT_TRUE(bob.waitForDccLine("alpha", "<alpha> /Music/"));
    bobTypes("get song.bin");
    ASSERT_TRUE(bob.waitForDccLine("alpha", "<alpha> Sending song.bin"));
    const std::filesystem::path received = bob.folder.path() / "Received Files" / "Song.bin";
    ASSERT_TRUE(spinUntil(
        [&] {
            const auto& rows = bob.client->transfers().receivingRows().rows();
            return !rows.empty() && rows.back().status == "Done.";
        },
        30000));
    EXPECT_EQ(readBytes(received), content);
    bobTypes("get ../../nalvo.ini");
    EXPECT_TRUE(bob.waitForDccLine("alpha", "<alpha> ../../nalvo.ini doesn't exist."));
}

TEST_F(FileServerOnNgircd, ASilentVisitIsClosedByTheIdleLimit) {
    // No idle time at all: the next heartbeat finds the visit idle. Set once the visit has
    // begun, so that a slow start (a sanitizer build) cannot end it before its listing.
    ASSERT_TRUE(visit());
    alpha.client->settings().fileServer.maxIdle = 0;
    EXPECT_TRUE(bob.waitForDccLine("alpha", "<alpha> Idle Time Exceeded.  Goodbye."));
    EXPECT_TRUE(bob.waitForDccLine("alpha", "DCC Chat has been Terminated."));
    EXPECT_TRUE(spinUntil([&] { return alpha.dccChat("bob") == nullptr; }));
    EXPECT_EQ(alpha.client->statusLine().current(), "FileServer for bob Terminated.");
}

}  // namespace
}  // namespace nalvo::test
