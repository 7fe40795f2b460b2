/*
 * Tests file transfers in both directions between the client, as alpha, and a headless WeeChat, as
 * weebob, on a private ngircd. The fixture starts WeeChat with an optional command. WeechatSends
 * passes a /dcc send command, and its file is written before that command exists. SetUp skips the
 * test when WeeChat is not installed. It also waits until weebob shows in alpha's #dcc nick list,
 * so that offers have a peer. The tests then poll the file on disk and alpha's transfer rows until
 * they reach "Done.".
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/dcc/dcc_transfers.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "integration/weechat_file_peer.h"
#include "support/byte_pattern.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// A file WeeChat offers once it is logged in.
const std::filesystem::path& weechatsFile() {
    // The function-local static computes the path once per process. The process id in the name
    // keeps test processes that run at the same time from sharing one file.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("nalvo-from-weechat-" + std::to_string(::getpid()) + ".bin");
    return path;
}

// The client as alpha and WeeChat as "weebob" in #dcc, sending each other files.
class DccWithWeechat : public ::testing::Test {
  protected:
    // Members are built in declaration order, so server already exists and has its port when
    // weechat is built here.
    explicit DccWithWeechat(const std::string& weechatCommand = {})
        : weechat(server.port(), "weebob", "#dcc", weechatCommand) {}
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        if (!weechat.installed()) GTEST_SKIP() << "weechat-headless is not installed";
        ASSERT_TRUE(weechat.started());
        ASSERT_TRUE(alpha.logIn(server.port()));
        Tpickeritem* channel = alpha.join("#dcc");
        ASSERT_NE(channel, nullptr);
        // find returns a negative number while weebob is absent. The wait allows up to 20000 ms,
        // and WeeChat's server log is printed on failure.
        ASSERT_TRUE(spinUntil([&] { return channel->nicklist->find("weebob") >= 0; }, 20000))
            << weechat.serverLog();
    }

    NgircdServer server;
    LiveClient alpha{"alpha"};
    WeechatFilePeer weechat;
};

class WeechatSends : public DccWithWeechat {
  protected:
    // prepare() is static and runs before the base constructor. The file therefore exists before
    // WeeChat is started with the command that sends it.
    WeechatSends() : DccWithWeechat(prepare()) {}
    static std::string prepare() {
        std::ofstream(weechatsFile(), std::ios::binary) << content();
        return "/dcc send alpha " + weechatsFile().string();
    }
    static const std::string& content() {
        // 300 * 1024 + 3 = 307203 bytes, so the size is not a multiple of 1024.
        static const std::string bytes = bytePattern(300 * 1024 + 3, 6);
        return bytes;
    }
    // Removes the shared file after each test, because the static path stays the same for the
    // whole process.
    ~WeechatSends() override { std::filesystem::remove(weechatsFile()); }
};

TEST_F(DccWithWeechat, WeechatReceivesAFileFromTheClient) {
    // 300 * 1024 + 17 = 307217 bytes.
    const std::string content = bytePattern(300 * 1024 + 17, 5);
    std::ofstream(alpha.folder.path() / "to weechat.bin", std::ios::binary) << content;
    alpha.client->transfers().sendfile(kFirstNetwork, "weebob", "to weechat.bin",
                                       alpha.folder.path().string(), 0);
    const std::filesystem::path arrived =
        std::filesystem::path(weechat.downloads().toStdString()) / "to_weechat.bin";
    // A file that is still being written reads shorter than the content, so the loop keeps polling
    // until every byte matches.
    ASSERT_TRUE(spinUntil([&] { return readBytes(arrived) == content; }, 30000))
        << weechat.serverLog();
    TransferRows& rows = alpha.client->transfers().sendingRows();
    ASSERT_TRUE(spinUntil([&] { return rows.rows().back().status == "Done."; }, 30000))
        << rows.rows().back().status;
}

TEST_F(WeechatSends, TheClientReceivesAFileFromWeechat) {
    TransferRows& rows = alpha.client->transfers().receivingRows();
    ASSERT_TRUE(spinUntil(
        [&] { return !rows.rows().empty() && rows.rows().back().status == "Done."; }, 30000))
        << (rows.rows().empty() ? weechat.serverLog() : rows.rows().back().status);
    // fileName holds the full path of the received file, so its parent can be checked against
    // alpha's "Received Files" folder.
    const std::filesystem::path received = std::filesystem::path(rows.rows().back().fileName);
    EXPECT_EQ(received.parent_path(), alpha.folder.path() / "Received Files");
    EXPECT_EQ(readBytes(received), content());
}

}  // namespace
}  // namespace nalvo::test
