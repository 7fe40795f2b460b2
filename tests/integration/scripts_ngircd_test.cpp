#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/dcc/dcc_transfers.h"
#include "integration/live_client.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// "alpha" runs a script of objects in #room on a real server, which it joined first (so it
// is the channel's operator); scripted users come, go and talk there.
class ScriptsOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(alpha.logIn(server.port()));
    }

    void useScript(LiveClient& live,
                   const std::vector<std::pair<std::string, std::string>>& objects) {
        ScriptLibrary& scripts = live.client->scripts();
        std::filesystem::create_directories(scripts.objectsFolder());
        std::string script = "[DATA]\nmaxobject=" + std::to_string(objects.size() - 1) + "\n";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::ofstream(scripts.objectPath(objects[i].first)) << "[DATA]\n" << objects[i].second;
            script += std::to_string(i) + "=1," + objects[i].first + "\n";
        }
        std::ofstream(scripts.scriptsFolder() / "live.sct") << script;
        scripts.loadscript("live.sct");
    }
    Tpickeritem* room() { return alpha.client->conversations().findchannel("#room"); }
    bool alphaShows(const std::string& text) {
        return spinUntil([&] {
            if (!room()) return false;
            for (const std::string& line : displayLines(*room()->chatview))
                if (line.find(text) != std::string::npos) return true;
            return false;
        });
    }
    // A line alpha sends after everything it has read so far: whatever its objects answered
    // reaches the server before it.
    void alphaMarks(const std::string& marker) {
        alpha.client->connection().SendLine("PRIVMSG #room :" + marker);
    }

    NgircdServer server;
    LiveClient alpha{"alpha"};
};

TEST_F(ScriptsOnNgircd, ObjectsGreetOpProtectAndAnswerScriptedUsers) {
    useScript(alpha, {{"greet",
                       "type=channelautogreet\nchannel=#room\nmessage=Welcome to "
                       "<channel>, <nick>!\nsendto=0\nsendas=1\n"},
                      {"op",
                       "type=channelautoop\nchannel=#room\n"
                       "addresslist=bob!*@127.0.0.1,carol!*@*,\n"},
                      {"guard",
                       "type=channelautoprotect\nchannel=#room\nnicklist=bob,\n"
                       "response=1\nkickmsg=\n"},
                      {"talk",
                       "type=channelautoontext\nchannel=All\nmessage=hi <nick>\n"
                       "wordlist=hello,\nmessageoption=3\n"}});
    ASSERT_TRUE(alpha.join("#room"));
    ASSERT_TRUE(spinUntil([&] { return room()->mystatus == MyStatus::Op; }));

    RawIrcUser bob, bobby, carol;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    bob.send("JOIN #room");
    EXPECT_TRUE(bob.waitFor("NOTICE bob :Welcome to #room, bob!"));
    EXPECT_TRUE(bob.waitFor("MODE #room +o bob"));

    // A look-alike nick is greeted but gets no operator status.
    ASSERT_TRUE(bobby.logIn(server.port(), "bobby"));
    bobby.send("JOIN #room");
    EXPECT_TRUE(bobby.waitFor("NOTICE bobby :Welcome to #room, bobby!"));
    ASSERT_TRUE(alphaShows("bobby (~bobby@127.0.0.1) has Joined"));
    alphaMarks("after bobby");
    ASSERT_TRUE(bobby.waitFor("after bobby"));
    EXPECT_EQ(bobby.received().find("+o bobby"), std::string::npos);

    ASSERT_TRUE(carol.logIn(server.port(), "carol"));
    carol.send("JOIN #room");
    ASSERT_TRUE(carol.waitFor("MODE #room +o carol"));

    // carol de-ops the protected bob: alpha gives bob his status back and takes carol's.
    bob.forget();
    carol.send("MODE #room -o bob");
    EXPECT_TRUE(bob.waitFor("MODE #room +o bob"));
    EXPECT_TRUE(carol.waitFor("MODE #room -o carol"));
    EXPECT_TRUE(alphaShows("PROTECTION - De-Opping carol..."));

    // Two triggers from bob get one answer.
    carol.forget();
    bob.send("PRIVMSG #room :hello there");
    bob.send("PRIVMSG #room :hello again");
    ASSERT_TRUE(alphaShows("<bob> hello again"));
    alphaMarks("after hellos");
    ASSERT_TRUE(carol.waitFor("after hellos"));
    EXPECT_EQ(occurrences(carol.received(), "PRIVMSG #room :hi bob"), 1u) << carol.received();
}

TEST_F(ScriptsOnNgircd, TheFileSenderOffersAFileAnotherClientReceivesWhole) {
    std::string content(200 * 1024, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>((i * 31 + i / 7) & 0xFF);
    const std::filesystem::path shared = alpha.folder.path() / "shared";
    std::filesystem::create_directories(shared);
    std::ofstream(shared / "list.bin", std::ios::binary) << content;
    useScript(alpha,
              {{"files", "type=channelautosend\nchannel=#room\nfile=" +
                             (shared / "list.bin").string() + "\nkeyword=!list\nuseroption=0\n"}});
    ASSERT_TRUE(alpha.join("#room"));

    LiveClient bob{"bob"};
    ASSERT_TRUE(bob.logIn(server.port()));
    Tpickeritem* bobsRoom = bob.join("#room");
    ASSERT_TRUE(bobsRoom);
    bob.type(*bobsRoom, "!list");
    TransferRows& rows = bob.client->transfers().receivingRows();
    ASSERT_TRUE(spinUntil(
        [&] { return !rows.rows().empty() && rows.rows().back().status == "Done."; }, 30000));
    std::ifstream in(bob.folder.path() / "Received Files" / "list.bin", std::ios::binary);
    std::stringstream received;
    received << in.rdbuf();
    EXPECT_EQ(received.str(), content);
}

}  // namespace
}  // namespace nalvo::test
