#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenarios/client_scenario.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

// Links from the chat view, the server editor, the channel list and the help button.
class LinksTest : public ClientScenario {
  protected:
    LinkActions& links() { return client->links(); }
    RecordingLauncher& launcher() { return fakes.launcher; }
};

TEST_F(LinksTest, WebLinksGoToTheDesktopOpenerNormalised) {
    links().OpenLink("https://example.net/news");
    links().OpenLink("www.example.net\\a\\b");
    EXPECT_EQ(launcher().urls,
              (std::vector<std::string>{"https://example.net/news", "http://www.example.net/a/b"}));
    EXPECT_TRUE(launcher().programs.empty());

    launcher().succeed = false;
    links().OpenLink("ftp://files.example.net");
    EXPECT_EQ(status(), "Unable to find Browser.");
}

TEST_F(LinksTest, AChosenBrowserGetsTheAddressAsItsOnlyArgument) {
    client->settings().misc.browserOverride = true;
    client->settings().misc.browserPath = "/usr/bin/firefox";
    links().OpenLink("http://example.net/?a=1;touch%20x");
    ASSERT_EQ(launcher().programs.size(), 1u);
    EXPECT_EQ(launcher().programs[0].program, "/usr/bin/firefox");
    EXPECT_EQ(launcher().programs[0].args,
              std::vector<std::string>{"http://example.net/?a=1;touch%20x"});
    EXPECT_TRUE(launcher().urls.empty());
}

TEST_F(LinksTest, OtherSchemesOpenNothing) {
    for (const char* address : {"javascript:alert(document.cookie)", "file:///etc/passwd",
                                "JavaScript:void(0)//www.example.net", "data:text/html,hi",
                                "http://example.net/\r\nQUIT"}) {
        links().OpenLink(address);
        EXPECT_EQ(status(),
                  "This link is not opened: only http, https, ftp, irc and ircs links open.")
            << address;
    }
    EXPECT_TRUE(launcher().urls.empty());
    EXPECT_TRUE(launcher().programs.empty());
    EXPECT_TRUE(launcher().documents.empty());
    EXPECT_TRUE(server->takeWritten().empty());
}

TEST_F(LinksTest, IrcLinksToThisServerJoinTheChannel) {
    links().OpenLink("irc://irc.example.net/%23help");
    EXPECT_EQ(server->takeWritten(), "JOIN #help\r\n");
    feed(":alpha!a@example.org JOIN :#help");
    server->takeWritten();  // the client asks for the new channel's modes
    Tpickeritem* help = client->conversations().findchannel("#help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(client->conversations().picker().shownPane(), help->id());

    client->conversations().picker().leftClick(0);
    links().OpenLink("IRC://IRC.EXAMPLE.NET:6667/help");  // already there: shown again
    EXPECT_EQ(server->takeWritten(), "");
    EXPECT_EQ(client->conversations().picker().shownPane(), help->id());

    links().OpenLink("ircs://irc.other.example/#x");
    EXPECT_EQ(status(),
              "Disconnect from irc.example.net first to open ircs://irc.other.example/#x.");
    EXPECT_TRUE(server->takeWritten().empty());
}

TEST_F(LinksTest, IrcLinksConnectWhenNotConnected) {
    client->connection().Disconnect();
    links().OpenLink("irc://irc.other.example:7000/#lobby");
    EXPECT_EQ(fakes.hostLookup.pendingHosts(), std::vector<std::string>{"irc.other.example"});
    fakes.hostLookup.resolve("irc.other.example", "192.0.2.8");
    FakeStreamSocket* other = fakes.sockets.lastStream();
    other->acceptConnection();
    other->feed(":irc.other.example 001 alpha :Welcome\r\n:irc.other.example 376 alpha :End\r\n");
    EXPECT_NE(other->takeWritten().find("JOIN #lobby\r\n"), std::string::npos);
}

TEST_F(LinksTest, HelpOpensTheBundledPage) {
    links().openHelp();
    EXPECT_EQ(status(), "Can't find the help page " + links().HelpAddress().string() + ".");
    EXPECT_TRUE(launcher().documents.empty());

    std::filesystem::create_directories(folder() / "Help");
    std::ofstream(folder() / "Help" / "index.htm") << "<html></html>";
    links().openHelp();
    EXPECT_EQ(launcher().documents,
              std::vector<std::string>{(folder() / "Help" / "index.htm").string()});
    EXPECT_TRUE(launcher().urls.empty());
}

// The page bundled with the program tells the user part of the README.
TEST(HelpPage, HoldsTheUserPartOfTheReadme) {
    std::ifstream readme(std::filesystem::path(NALVO_DATA_DIR) / ".." / "README.md");
    std::ifstream page(std::filesystem::path(NALVO_DATA_DIR) / "Help" / "index.htm");
    ASSERT_TRUE(readme && page);
    const std::string pageText{std::istreambuf_iterator<char>(page), {}};
    std::string line;
    bool userPart = false;
    int headings = 0;
    while (std::getline(readme, line)) {
        if (line == "## Using it") userPart = true;
        if (line == "## Layout") break;
        if (!userPart || !line.starts_with("## ")) continue;
        ++headings;
        EXPECT_NE(pageText.find("<h2>" + line.substr(3) + "</h2>"), std::string::npos) << line;
    }
    EXPECT_GE(headings, 3);
}

}  // namespace
}  // namespace nalvo::test
