#include <gtest/gtest.h>

#include <string>

#include "core/dcc/transfer_parts.h"
#include "core/fileserver/file_server.h"
#include "scenarios/file_server_scenario.h"

namespace nalvo::test {
namespace {

using FileServerTest = FileServerScenario;

const Strings kRootListing = {"/", " [music]", "  readme.txt  -  5", "/"};

TEST_F(FileServerTest, TheTriggerOffersAChatThatGreetsAndListsTheRoot) {
    writeMessage("greet.txt", "Hi <innick>, <slotsleft> of <slotstotal> left\n\nb\n\n\nnever\n");
    client->settings().fileServer.messageGreet = " greet.txt ";
    feed(":bob!bob@v.example PRIVMSG #c :!FileServe");
    EXPECT_EQ(sentLines(), (Strings{"NOTICE bob :DCC Chat (127.0.0.1)",
                                    "PRIVMSG bob :\x01"
                                    "DCC CHAT chat 2130706433 1060\x01"}));
    FakeStreamSocket* bob = fakes.sockets.lastListener()->acceptPeer("192.0.2.9", 41000);
    Strings expected = {"Hi bob, 2 of 3 left", "", "b", ""};
    expected.insert(expected.end(), kRootListing.begin(), kRootListing.end());
    EXPECT_EQ(received(*bob), expected);
    Tpickeritem* record = dccChat("bob");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->fileserver);
    EXPECT_EQ(styledLines(*record),
              (Strings{"2:<alpha> Hi bob, 2 of 3 left", "2:<alpha>", "2:<alpha> b", "2:<alpha>",
                       "2:<alpha> /", "2:<alpha>  [music]", "2:<alpha>   readme.txt  -  5",
                       "2:<alpha> /"}));
    EXPECT_EQ(client->fileServer().visitors().size(), 1u);
    EXPECT_EQ(client->fileServer().visitors()[0].nick, "bob");

    // Switched off, the word is just a word.
    client->fileServer().setOn(false);
    EXPECT_EQ(status(), "FileServer is Offline");
    feed(":carol!c@v.example PRIVMSG #c :!FileServe");
    EXPECT_EQ(sentLines(), Strings{});
}

TEST_F(FileServerTest, APrivateTriggerIsAnsweredOnlyWhileNotAway) {
    client->settings().fileServer.trigger = "getfiles";
    client->settings().messages.isAway = true;
    client->settings().messages.away = "out";
    feed(":bob!bob@v.example PRIVMSG alpha :GetFiles");
    EXPECT_EQ(sentLines(), Strings{"NOTICE bob :out"});  // the away answer only
    client->settings().messages.isAway = false;
    feed(":bob!bob@v.example PRIVMSG alpha : getfiles ");
    EXPECT_EQ(sentLines(), (Strings{"NOTICE bob :DCC Chat (127.0.0.1)",
                                    "PRIVMSG bob :\x01"
                                    "DCC CHAT chat 2130706433 1060\x01"}));
}

TEST_F(FileServerTest, VisitorCommandsAreAnswered) {
    FakeStreamSocket* bob = visit("bob");
    ASSERT_NE(bob, nullptr);
    received(*bob);
    sentLines();
    struct Step {
        std::string typed;
        Strings replies;
    };
    const std::vector<Step> steps = {
        {"dir", kRootListing},
        {"DIR\r", kRootListing},
        {"ls", {"/", " [music]   readme.txt  ", "/"}},
        {"cd.. ", {}},
        {"cd..", {"/"}},
        {"cd Music", {"/Music/"}},
        {"dir", {"/Music/", " [live]", "  song.mp3  -  3", "/Music/"}},
        {"cd live", {"/Music/Live/"}},
        {"cd ..", {"/Music/"}},
        {"cd ..", {"/"}},
        {"cd nothing", {"Can't find nothing"}},
        {"get nothing", {"nothing doesn't exist."}},
        {"get music", {"music doesn't exist."}},
        {"hello there", {}},
        {"get README.txt", {"Sending readme.txt"}},
    };
    for (const Step& step : steps)
        EXPECT_EQ(type(*bob, step.typed), step.replies) << step.typed;
    const Strings sent = sentLines();
    ASSERT_EQ(sent.size(), 2u) << ::testing::PrintToString(sent);
    EXPECT_EQ(sent[0], "NOTICE bob :DCC Send Readme.TXT (127.0.0.1)");
    EXPECT_TRUE(
        sent[1].starts_with("PRIVMSG bob :\x01"
                            "DCC SEND Readme.TXT 2130706433 "))
        << sent[1];
    EXPECT_EQ(client->transfers().sendingRows().rows().back().fileName,
              root().string() + "/Readme.TXT");
    EXPECT_EQ(client->fileServer().statisticsLines()[3], "Bytes Sent: 5");
    EXPECT_EQ(client->fileServer().statistics().sentToday, 1u);
}

TEST_F(FileServerTest, LimitsCountFilesPerVisitAndVisitorsAtOnce) {
    client->settings().fileServer.maxGets = 2;
    client->settings().fileServer.maxUsers = 1;
    client->settings().fileServer.messageNoConnect = "busy.txt";
    writeMessage("busy.txt", "Sorry <innick>, <slotsleft> left.\n");
    FakeStreamSocket* bob = visit("bob");
    received(*bob);
    EXPECT_EQ(type(*bob, "get readme.txt"), Strings{"Sending readme.txt"});
    EXPECT_EQ(type(*bob, "cd music"), Strings{"/Music/"});
    EXPECT_EQ(type(*bob, "get song.mp3"), Strings{"Sending song.mp3"});
    EXPECT_EQ(type(*bob, "get song.mp3"), Strings{"File Limit Exceeded."});
    sentLines();

    // Every slot taken: the next visitor gets the busy notice and no offer.
    feed(":carol!c@v.example PRIVMSG #c :!FileServe");
    EXPECT_EQ(sentLines(), Strings{"NOTICE carol :Sorry carol, 0 left."});
    fakes.time.advance(FileServer::kHeartbeatMs);
    const Strings stats = client->fileServer().statisticsLines();
    EXPECT_EQ(stats[0], "Busy Signals: 1");
    EXPECT_EQ(stats[1], "Slots Left: 0");
    EXPECT_EQ(stats[5], "Total Gets: 2");
    // bob typing the word again while visiting takes no second slot.
    feed(":bob!bob@v.example PRIVMSG #c :!FileServe");
    EXPECT_EQ(sentLines(), Strings{});
    // Offers not yet taken hold their slots as well.
    client->settings().fileServer.maxUsers = 3;
    feed(
        ":carol!c@v.example PRIVMSG #c :!FileServe\r\n:dave!d@v.example PRIVMSG #c :!FileServe\r\n"
        ":erin!e@v.example PRIVMSG #c :!FileServe\r\n:alpha!al@home PRIVMSG #c :!FileServe");
    EXPECT_EQ(client->dccChats().rows().size(), 3u);  // bob's visit, carol's and dave's offers
    EXPECT_EQ(sentLines().back(), "NOTICE erin :Sorry erin, 0 left.");
}

TEST_F(FileServerTest, RatioModeSpendsCreditOnGetsAndEarnsItByUploads) {
    client->settings().fileServer.ratioActive = true;
    writeBytes(root() / "big.bin", std::string(5000, 'x'));
    writeBytes(root() / "huge.bin", std::string(16000, 'x'));
    FakeStreamSocket* bob = visit("bob");
    EXPECT_EQ(received(*bob).back(), "Credit is 20000 bytes.");
    EXPECT_EQ(type(*bob, "get big.bin"), (Strings{"Sending big.bin", "Credit is 15000 bytes."}));
    EXPECT_EQ(type(*bob, "get huge.bin"), Strings{"You don't have enough Credit(15000 bytes)"});
    EXPECT_EQ(client->fileServer().visitors()[0].credit, 15000u);
    sentLines();

    // bob uploads 1000 bytes: they go to the upload folder and earn 5 bytes each.
    const std::filesystem::path uploads = folder() / "Uploads";
    client->settings().fileServer.uploadFolder = uploads.string();
    feed(
        ":bob!bob@v.example PRIVMSG alpha :\x01"
        "DCC SEND up.dat 3221225991 1070 1000\x01");
    FakeStreamSocket* sender = fakes.sockets.lastStream();
    sender->acceptConnection();
    sender->feed(std::string(1000, 'u'));
    sender->closeFromPeer();
    fakes.time.advanceSeconds(10);
    EXPECT_EQ(readBytes(uploads / "up.dat"), std::string(1000, 'u'));
    EXPECT_EQ(client->fileServer().credits().find("bob"), 20000u);
    EXPECT_EQ(client->fileServer().statistics().bytesReceived, 1000u);
    // bob never took the first big.bin: once that offer timed out, it is offered again.
    fakes.time.advanceSeconds(kTransferTimeoutSeconds + 2);
    EXPECT_EQ(type(*bob, "get big.bin"), (Strings{"Sending big.bin", "Credit is 15000 bytes."}));
}

TEST_F(FileServerTest, ASilentVisitIsClosedAfterTheIdleLimit) {
    client->settings().fileServer.maxIdle = 1;
    FakeStreamSocket* bob = visit("bob");
    received(*bob);
    fakes.time.advanceSeconds(30);
    type(*bob, "hello");  // any line counts as activity
    fakes.time.advanceSeconds(60);
    EXPECT_EQ(received(*bob), Strings{});
    fakes.time.advanceSeconds(3);
    EXPECT_EQ(received(*bob), Strings{FileServer::kIdleGoodbye});
    EXPECT_TRUE(statusShows("."));
    ASSERT_NE(dccChat("bob"), nullptr);
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(dccChat("bob"), nullptr);
    EXPECT_FALSE(fakes.sockets.holds(bob));  // closed and released with its chat
    EXPECT_EQ(status(), "FileServer for bob Terminated.");
    EXPECT_TRUE(client->fileServer().visitors().empty());
}

TEST_F(FileServerTest, QuitOrAClosedChatEndsTheVisitAtTheNextHeartbeat) {
    FakeStreamSocket* bob = visit("bob");
    EXPECT_EQ(type(*bob, "quit").size(), kRootListing.size());  // the listing at the start
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(dccChat("bob"), nullptr);
    EXPECT_EQ(status(), "FileServer for bob Terminated.");

    FakeStreamSocket* carol = visit("carol");
    carol->closeFromPeer();
    fakes.time.advance(FileServer::kHeartbeatMs);
    EXPECT_EQ(dccChat("carol"), nullptr);
    EXPECT_EQ(status(), "FileServer for carol Terminated.");
}

TEST_F(FileServerTest, TheTimedMessageIsPostedToItsChannel) {
    Settings::FileServer& config = client->settings().fileServer;
    config.messageTimedMsg = "advert.txt";
    config.messageTimedChannel = "#c";
    config.messageTimedDelay = 2;
    writeMessage("advert.txt", "Type <trigger> for files, <slotsleft> slots free\n\nnot this\n");
    client->fileServer().setTimedMessage(true);
    fakes.time.advance(FileServer::kTimedMessageMs);
    EXPECT_EQ(sentLines(), Strings{});
    fakes.time.advance(FileServer::kTimedMessageMs);
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG #c :Type !FileServe for files, 3 slots free"});
    EXPECT_EQ(lastLine(*channel), "<alpha> Type !FileServe for files, 3 slots free");

    client->fileServer().setTimedMessage(false);
    fakes.time.advance(3 * FileServer::kTimedMessageMs);
    EXPECT_EQ(sentLines(), Strings{});
    // A message file that is not there is said once per try.
    config.messageTimedMsg = "gone.txt";
    client->fileServer().setTimedMessage(true);
    fakes.time.advance(2 * FileServer::kTimedMessageMs);
    EXPECT_TRUE(statusShows("Can't Open gone.txt")) << status();
}

}  // namespace
}  // namespace nalvo::test

namespace nalvo::test {
namespace {

// The credits live in "fileserver/creditinfo.dat": read at start, written whole at exit.
TEST_F(FileServerTest, CreditsSurviveARestartAndADamagedFileStartsEmpty) {
    client->settings().fileServer.ratioActive = true;
    visit("bob");
    client->fileServer().credits().set("carol", 5000000000u);
    client->shutDown();
    const std::filesystem::path file = folder() / "fileserver" / "creditinfo.dat";
    EXPECT_EQ(readBytes(file), "bob,20000\ncarol,5000000000\n");

    client = std::make_unique<NalvoClient>(fakes.platform, folder());
    client->startUp();
    EXPECT_EQ(client->fileServer().credits().find("carol"), 5000000000u);
    client->shutDown();

    writeBytes(file, "bob,20000\ncarol,18446744073709551616\n");
    client = std::make_unique<NalvoClient>(fakes.platform, folder());
    client->startUp();
    EXPECT_TRUE(
        statusShows("creditinfo.dat is damaged: credits start empty (the old file is "
                    "kept as creditinfo.dat.damaged)."));
    EXPECT_TRUE(client->fileServer().credits().entries().empty());
}

}  // namespace
}  // namespace nalvo::test
