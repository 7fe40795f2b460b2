#include <string>
#include <vector>

#include "core/settings/server_tree.h"
#include "core/settings/settings_import.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using ImportedServersTest = ClientScenario;

// A user imports a HexChat folder someone handed them and connects to the imported server:
// the hostile auto-join channels add nothing, so after the login only JOINs go out.
TEST_F(ImportedServersTest, ACraftedHexChatFileSendsNothingButJoinsAtConnect) {
    TempFolder hexchat;
    writeBytes(hexchat / "servlist.conf",
               "v=2.16.1\n\nN=Evil Net\nS=irc.evil.example/6667\n"
               "J=#a\\\\\\/msg mallory hi there\nJ=#b\\\nJ=#c,#d\nJ=#e\\\\\\/quit\n");
    const auto imported = readImport("HexChat", hexchat.path());
    ASSERT_TRUE(imported.has_value());
    const std::string report =
        applyImport(*imported, "HexChat", client->serverTree(), client->settings());
    EXPECT_NE(report.find("Skipped 3: auto-join channel (would run commands)"), std::string::npos)
        << report;

    const ServerNode& folder = *client->serverTree().root().children.back();
    ASSERT_EQ(folder.children.size(), 1u);
    // The disconnect closes the fake server's socket: nothing of it is read afterwards.
    client->connection().Disconnect();
    client->connection().ConnectToSelectedServer(*folder.children[0]);
    fakes.hostLookup.resolve("irc.evil.example", "192.0.2.9");
    server = fakes.sockets.lastStream();
    server->acceptConnection();
    feed(":irc.evil.example 001 alpha :Welcome\r\n:irc.evil.example 376 alpha :End of MOTD");

    std::vector<std::string> afterLogin;
    const std::string written = server->takeWritten();
    bool loggedIn = false;
    for (std::size_t start = 0, end; (end = written.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string line = written.substr(start, end - start);
        if (line.starts_with("AWAY")) {
            loggedIn = true;  // the login's last line before the connect commands
            continue;
        }
        if (loggedIn) afterLogin.push_back(line);
    }
    EXPECT_EQ(afterLogin, (std::vector<std::string>{"JOIN #c", "JOIN #d"}));
}

}  // namespace
}  // namespace nalvo::test
