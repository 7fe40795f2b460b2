#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/net/irc_url.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

class NalvoClientTest : public ::testing::Test {
  protected:
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempFolder m_temp;
    fs::path m_folder = m_temp.path();
    test::FakePlatform m_fakes;
};

TEST_F(NalvoClientTest, StartsWithTheWelcomeAndShutsDownWritingTheSettings) {
    std::ofstream(m_folder / "nalvo.ini")
        << "[USER]\nnicks=alpha,beta,\nlastnick=beta\n[MISC]\nwinstate=1\nwinx=40\n";
    std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n\tNet\n";
    {
        NalvoClient client(m_fakes.platform, m_folder);
        client.startUp();
        EXPECT_EQ(client.caption(), "NalvoIRC v2.10b3");
        EXPECT_EQ(client.statusLine().current(), "Welcome to NalvoIRC!");
        EXPECT_EQ(client.connection().currentNickname(), "beta");
        const WindowPlacement placement = client.windowPlacement();
        EXPECT_TRUE(placement.maximized);
        EXPECT_EQ(placement.x, 40);
        EXPECT_TRUE(m_fakes.prompts.shown.empty());

        client.setWindowPlacement({false, 10, 20, 800, 600});
        client.settings().user.name = "Al";
        client.shutDown();
        EXPECT_EQ(client.statusLine().current(), "Shutting Down...");
        client.shutDown();  // a second close changes nothing
    }
    const std::string ini = read(m_folder / "nalvo.ini");
    for (const char* expected :
         {"nicks=alpha,beta,", "lastnick=beta", "name=Al", "winstate=0", "winwidth=800"})
        EXPECT_NE(ini.find(expected), std::string::npos) << expected << "\n" << ini;
    EXPECT_EQ(read(m_folder / "nlvsrvs.txt"), "SERVER LIST\n\tNet\n");  // unchanged: not rewritten
}

// A link opened while connected (another launch handed it over) joins its channel on the
// server in use, during the login as after it; a link to another server (or another port of
// that host) opens a network of its own.
TEST_F(NalvoClientTest, LinksOpenOnTheServerInUse) {
    std::ofstream(m_folder / "nalvo.ini") << "[USER]\nnicks=alpha,\nlastnick=alpha\n";
    std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n";
    NalvoClient client(m_fakes.platform, m_folder);
    client.startUp();
    client.openIrcUrl(*parseIrcUrl("irc://irc.example.net/a"));
    m_fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
    test::FakeStreamSocket& server = *m_fakes.sockets.lastStream();
    server.acceptConnection();
    client.openIrcUrl(*parseIrcUrl("irc://IRC.example.net/b"));
    server.takeWritten();
    server.feed(":irc.example.net 001 alpha :Hi\r\n:irc.example.net 376 alpha :End\r\n");
    const std::string joins = server.takeWritten();
    EXPECT_NE(joins.find("JOIN #a\r\n"), std::string::npos) << joins;
    EXPECT_NE(joins.find("JOIN #b\r\n"), std::string::npos) << joins;

    client.openIrcUrl(*parseIrcUrl("ircs://irc.example.net/c"));  // no port named: the same
    EXPECT_EQ(server.takeWritten(), "JOIN #c\r\n");
    client.openIrcUrl(*parseIrcUrl("irc://irc.example.net:6667/c2"));
    m_fakes.time.advanceSeconds(5);  // the send queue's pace
    EXPECT_EQ(server.takeWritten(), "JOIN #c2\r\n");
    client.openIrcUrl(*parseIrcUrl("irc://other.example.org/d"));
    EXPECT_EQ(server.takeWritten(), "");
    ASSERT_EQ(client.networkCount(), 2u);
    m_fakes.hostLookup.resolve("other.example.org", "192.0.2.8");
    test::FakeStreamSocket& other = *m_fakes.sockets.lastStream();
    ASSERT_NE(&other, &server);
    other.acceptConnection();
    other.takeWritten();
    other.feed(":other.example.org 001 alpha :Hi\r\n:other.example.org 376 alpha :End\r\n");
    EXPECT_NE(other.takeWritten().find("JOIN #d\r\n"), std::string::npos);
    client.openIrcUrl(*parseIrcUrl("irc://other.example.org/e"));
    EXPECT_EQ(other.takeWritten(), "JOIN #e\r\n");
    EXPECT_EQ(server.takeWritten(), "");
    client.shutDown();
    EXPECT_NE(m_fakes.sockets.takeWrittenBy(&other).find("QUIT"), std::string::npos)
        << "every network quits";
}

// Servers marked "Connect at start" log in when the program starts, each in a network of its
// own; the others wait for the user.
TEST_F(NalvoClientTest, ServersMarkedConnectAtStartLogInEachInItsOwnNetwork) {
    std::ofstream(m_folder / "nalvo.ini") << "[USER]\nnicks=alpha,\nlastnick=alpha\n";
    std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n\tNets\n"
                                               "\t\tOne\n\t\t\t%one.example\x01"
                                               "6667\x01\x01\x01\x01"
                                               "autoconnect=1\n\t\t\t$\x01\n"
                                               "\t\tQuiet\n\t\t\t%quiet.example\x01"
                                               "6667\x01\x01\x01\n\t\t\t$\x01\n"
                                               "\t\tTwo\n\t\t\t%two.example\x01"
                                               "7000\x01\x01\x01\x01"
                                               "autoconnect=1\n\t\t\t$\x01\n";
    NalvoClient client(m_fakes.platform, m_folder);
    client.startUp();
    client.connectServersAtStart();
    ASSERT_EQ(client.networkCount(), 2u);
    EXPECT_EQ(m_fakes.hostLookup.resolve("one.example", "192.0.2.1"), 1);
    test::FakeStreamSocket& one = *m_fakes.sockets.lastStream();
    EXPECT_EQ(m_fakes.hostLookup.resolve("two.example", "192.0.2.2"), 1);
    test::FakeStreamSocket& two = *m_fakes.sockets.lastStream();
    EXPECT_EQ(m_fakes.hostLookup.resolve("quiet.example", "192.0.2.3"), 0);
    for (test::FakeStreamSocket* server : {&one, &two}) {
        server->acceptConnection();
        EXPECT_NE(server->takeWritten().find("NICK alpha"), std::string::npos);
        server->feed(":srv 001 alpha :Hi\r\n:srv 376 alpha :End\r\n");
    }
    EXPECT_TRUE(client.networkAt(0).connection().isLoggedIn());
    EXPECT_TRUE(client.networkAt(1).connection().isLoggedIn());
    EXPECT_EQ(client.networkAt(1).connection().host(), "two.example");
    client.shutDown();
}

TEST_F(NalvoClientTest, MissingServerListIsReportedAndReplacedByABlankOne) {
    NalvoClient client(m_fakes.platform, m_folder);
    client.startUp();
    ASSERT_EQ(m_fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(m_fakes.prompts.shown[0].text,
              "Server List not found (nlvsrvs.txt).  A blank Server List was created instead.");
    ASSERT_EQ(client.serverTree().root().children.size(), 1u);
    client.serverTree().addServer(*client.serverTree().root().children[0]);
    client.shutDown();
    EXPECT_NE(read(m_folder / "nlvsrvs.txt").find("-- NEW SERVER --"), std::string::npos);
}

TEST_F(NalvoClientTest, SettingsThatCannotBeSavedAreReported) {
    NalvoClient client(m_fakes.platform, m_folder / "gone");
    client.startUp();
    m_fakes.prompts.shown.clear();
    client.shutDown();
    ASSERT_FALSE(m_fakes.prompts.shown.empty());
    EXPECT_NE(m_fakes.prompts.shown.back().text.find("Can't save the settings"), std::string::npos);
}

TEST_F(NalvoClientTest, UnreadableSettingsAreReportedAndLeftAlone) {
    fs::create_directory(m_folder / "nalvo.ini");  // exists, but is no file
    NalvoClient client(m_fakes.platform, m_folder);
    client.startUp();
    const auto& notices = client.statusLine().notices();
    const std::string reported =
        "Can't read the settings (Can't read " + (m_folder / "nalvo.ini").string() + ").";
    EXPECT_NE(std::find(notices.begin(), notices.end(), reported), notices.end());
    EXPECT_EQ(client.connection().currentNickname(), "Yournick");  // the defaults are used
    m_fakes.prompts.shown.clear();
    client.shutDown();
    EXPECT_TRUE(fs::is_directory(m_folder / "nalvo.ini"));
    ASSERT_FALSE(m_fakes.prompts.shown.empty());
    EXPECT_EQ(m_fakes.prompts.shown.back().text,
              "Can't save the settings (Can't read " + (m_folder / "nalvo.ini").string() + ").");
}

TEST_F(NalvoClientTest, EventSoundsComeFromTheSettingsAndGoBackAtShutdown) {
    std::ofstream(m_folder / "nalvo.ini") << "[SOUND]\ns7=1,/snd/join.wav\n";
    std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n";
    {
        NalvoClient client(m_fakes.platform, m_folder);
        client.startUp();
        client.events().RaiseEvent(std::nullopt, "a user is joining channel", {"bob"});
        EXPECT_EQ(m_fakes.sound.wave.played, (std::vector<std::string>{"/snd/join.wav"}));
        client.eventSounds().linkSound(4, "/snd/me.mid");
        client.shutDown();
    }
    const std::string ini = read(m_folder / "nalvo.ini");
    for (const char* expected : {"s7=1,/snd/join.wav", "s4=0,/snd/me.mid", "sounddialogpath=/snd/"})
        EXPECT_NE(ini.find(expected), std::string::npos) << expected << "\n" << ini;
}

}  // namespace
}  // namespace nalvo

namespace nalvo {
namespace {

TEST_F(NalvoClientTest, StartUpLoadsAndCompilesTheMenuModInUse) {
    fs::create_directories(m_folder / "Menu Mods");
    std::ofstream(m_folder / "nalvo.ini") << "[MISC]\nmodname=tools.mnu\n";
    std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n";
    std::ofstream(m_folder / "Menu Mods" / "tools.mnu")
        << "[MOD]\nmaxmod=2\n0=Tools\n1=.Who:/whois <nick>\n2=.Hello:/msg <channel> hi\n";
    {
        NalvoClient client(m_fakes.platform, m_folder);
        client.startUp();
        const CompiledMenu& menu = client.menuMods().menu();
        EXPECT_TRUE(menu.built);
        EXPECT_EQ(menu.caption, "Tools");
        EXPECT_EQ(menu.entries.size(), 2u);
        EXPECT_EQ(client.menuMods().fileName(), "tools.mnu");

        client.menuMods().setLines({"Other", ".X:/x"});
        ASSERT_TRUE(client.menuMods().SaveMenuMod("other.mnu").ok());
        client.shutDown();
    }
    EXPECT_NE(read(m_folder / "nalvo.ini").find("modname=other.mnu"), std::string::npos);
}

}  // namespace
}  // namespace nalvo
