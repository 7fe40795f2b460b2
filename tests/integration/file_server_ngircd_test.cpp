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
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 31 + i / 97) & 0xFF);
        std::ofstream(root / "Music" / "Song.bin", std::ios::binary) << content;
        std::ofstream(root / "readme.txt") << "hello";
        alpha.client->settings().fileServer.root = root.string();
        alpha.client->fileServer().setOn(true);
        bob.client->settings().dcc.chatInboundAction = 1;  // Accept without Prompt
        ASSERT_NE(alpha.join("#files"), nullptr);
        ASSERT_NE(bob.join("#files"), nullptr);
    }

    static Tpickeritem* dccChat(LiveClient& live, const std::string& nick) {
        ConversationRegistry& conversations = live.client->conversations();
        for (std::size_t i = 0; i < conversations.count(); ++i)
            if (conversations.at(i).classCode == ConversationClass::Dcc &&
                equalsNoCase(conversations.at(i).nick, nick))
                return &conversations.at(i);
        return nullptr;
    }
    /// bob's chat with alpha shows text as its last line.
    bool bobSees(const std::string& text) {
        return spinUntil([&] {
            Tpickeritem* record = dccChat(bob, "alpha");
            if (!record) return false;
            const Strings lines = displayLines(*record->chatview);
            return !lines.empty() && lines.back() == text;
        });
    }
    void bobTypes(const std::string& text) { bob.type(*dccChat(bob, "alpha"), text); }
    /// bob types the trigger and waits for the listing of the root.
    bool visit() {
        bob.type(*bob.client->conversations().findchannel("#files"), "!FileServe");
        return bobSees("<alpha> /");
    }

    std::string content = std::string(200 * 1024, '\0');
    NgircdServer server;
    LiveClient alpha{"alpha"};
    LiveClient bob{"bob"};
};

TEST_F(FileServerOnNgircd, AVisitorListsChangesFolderAndGetsAFileByteForByte) {
    ASSERT_TRUE(visit());
    const Strings listing = displayLines(*dccChat(bob, "alpha")->chatview);
    ASSERT_GE(listing.size(), 4u);
    EXPECT_EQ(
        Strings(listing.end() - 4, listing.end()),
        (Strings{"<alpha> /", "<alpha>  [music]", "<alpha>   readme.txt  -  5", "<alpha> /"}));
    bobTypes("cd music");
    ASSERT_TRUE(bobSees("<alpha> /Music/"));
    bobTypes("get song.bin");
    ASSERT_TRUE(bobSees("<alpha> Sending song.bin"));
    const std::filesystem::path received = bob.folder.path() / "Received Files" / "Song.bin";
    ASSERT_TRUE(spinUntil(
        [&] {
            const auto& rows = bob.client->transfers().receivingRows().rows();
            return !rows.empty() && rows.back().status == "Done.";
        },
        30000));
    EXPECT_EQ(readBytes(received), content);
    bobTypes("get ../../nalvo.ini");
    EXPECT_TRUE(bobSees("<alpha> ../../nalvo.ini doesn't exist."));
}

TEST_F(FileServerOnNgircd, ASilentVisitIsClosedByTheIdleLimit) {
    // No idle time at all: the next heartbeat finds the visit idle. Set once the visit has
    // begun, so that a slow start (a sanitizer build) cannot end it before its listing.
    ASSERT_TRUE(visit());
    alpha.client->settings().fileServer.maxIdle = 0;
    EXPECT_TRUE(bobSees("<alpha> Idle Time Exceeded.  Goodbye."));
    EXPECT_TRUE(bobSees("DCC Chat has been Terminated."));
    EXPECT_TRUE(spinUntil([&] { return dccChat(alpha, "bob") == nullptr; }));
    EXPECT_EQ(alpha.client->statusLine().current(), "FileServer for bob Terminated.");
}

}  // namespace
}  // namespace nalvo::test
