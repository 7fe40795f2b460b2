#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/password_keeper.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/settings_import.h"
#include "fakes/fake_secret_store.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

const std::filesystem::path kFixtures = NALVO_IMPORT_FIXTURES;

using Servers = std::vector<ImportedServer>;
using Texts = std::vector<std::string>;

ImportedServer server(std::string name, std::string host, std::string ports, Texts channels = {},
                      std::string password = {}, SaslAccount sasl = {}) {
    ImportedServer out;
    out.name = std::move(name);
    out.host = std::move(host);
    out.ports = std::move(ports);
    out.channels = std::move(channels);
    out.password = std::move(password);
    out.sasl = std::move(sasl);
    return out;
}

SaslAccount plain(std::string account, std::string password) {
    SaslAccount sasl;
    sasl.mechanism = "PLAIN";
    sasl.account = std::move(account);
    sasl.password = std::move(password);
    return sasl;
}

// Each reader brings servers with their TLS ports, channels, passwords and SASL logins, the
// nicknames of every network and the identity, wherever the client keeps them.
TEST(SettingsImportTest, EachReaderFindsServersNicksChannelsAndIdentity) {
    const struct {
        const char* client;
        const char* folder;
        Servers servers;
        Texts nicks;
        Texts notify;
        const char* ident;
        const char* realName;
        std::size_t skipped;
    } cases[] = {
        {"HexChat",
         "hexchat",
         {server("Libera.Chat", "irc.libera.chat", "+6697", {"#hexchat", "#keyed secret"}, "",
                 plain("liberaacct", "sasl-secret")),
          // "Use SSL for all the servers on this network" (F=23) makes the port a TLS one.
          server("OFTC", "irc.oftc.net", "+6697", {"#debian keyk", "#kernel"}),
          server("Bouncer", "bnc.example.net", "7000", {}, "bnc-pass")},
         {"hexuser", "hexuser_", "oftcnick"},
         {},
         "hexid",
         "Hex User",
         2},
        {"irssi",
         "irssi",
         {server("liberachat", "irc.libera.chat", "+6697", {"#irssi", "#secret pw"}, "",
                 plain("irssiacct", "irssi-sasl")),
          server("OFTC", "irc.oftc.net", "6667", {"#oftc"}, "oftc-pass")},
         {"irssinick", "irssinick_"},
         {},
         "irssiid",
         "Irssi \"Quoted\" User",
         1},
        // The defaults leave user and real name empty: the server's own are taken.
        {"WeeChat",
         "weechat",
         {server("libera", "irc.libera.chat", "+6697", {"#locked secretkey", "#weechat"}, "",
                 plain("weeacct", "")),
          server("oftc", "irc.oftc.net", "6667", {"#oftc"}, "oftc-pass")},
         {"weenick", "weenick2", "oftcwee"},
         {},
         "weeid",
         "Wee \"W\" User",
         3},
        {"Mirc 5.02",
         "mirc",
         {server("Random US server", "irc.dal.net", "6660,6661,6662,6663,6664,6665,6666,6667"),
          server("", "", ""), server("Random EU server", "irc.efnet.org", "6667", {}, "mirc-pass")},
         {"mircnick", "mircalt"},
         {"friend1", "friend2"},
         "mircid",
         "Mirc User",
         0},
        {"Mirc 4.10",
         "mirc",
         {server("US server", "us.undernet.org", "6667")},
         {"mircnick", "mircalt"},
         {"friend1", "friend2"},
         "mircid",
         "Mirc User",
         0},
        {"NalvoIRC 1.24",
         "nalvo124",
         {server("Home server", "irc.home.example", "6667"),
          server("Second", "irc.second.example", "7000")},
         {},
         {},
         "",
         "",
         0},
        {"NalvoIRC 1.22",
         "nalvo123",
         {server("Old favourite", "irc.old.example", "6667")},
         {"oldnick", "oldnick2"},
         {"oldfriend", "otherfriend"},
         "oldid",
         "Old User",
         0},
    };
    for (const auto& c : cases) {
        const auto imported = readImport(c.client, kFixtures / c.folder);
        ASSERT_TRUE(imported.has_value()) << c.client;
        EXPECT_EQ(imported->servers, c.servers) << c.client;
        EXPECT_EQ(imported->nicks, c.nicks) << c.client;
        EXPECT_EQ(imported->notify, c.notify) << c.client;
        EXPECT_EQ(imported->ident, c.ident) << c.client;
        EXPECT_EQ(imported->realName, c.realName) << c.client;
        EXPECT_EQ(imported->skipped.count(), c.skipped) << c.client << imported->skipped.text();
    }
}

TEST(SettingsImportTest, AFolderWithoutTheClientsFilesFindsNothing) {
    TempFolder empty;
    for (const std::string& client : importClientNames())
        EXPECT_FALSE(readImport(client, empty.path()).has_value()) << client;
    EXPECT_FALSE(readImport("HexChat", kFixtures / "irssi").has_value());
}

TEST(SettingsImportTest, ImportAddsAFolderOfServersAndMergesTheLists) {
    ServerTree tree;
    Settings settings;
    settings.user.nicks = {"HexUser"};
    settings.notify.notifies = "friend1";
    ImportedSettings imported = *readImport("HexChat", kFixtures / "hexchat");
    imported.notify = {"FRIEND1", "new,friend"};
    imported.servers.push_back(server("Line\nbreak", "irc.weird.example", ""));
    imported.servers.push_back(server("no host", "", "6667"));

    const std::string report = applyImport(imported, "HexChat", tree, settings);
    EXPECT_EQ(report,
              "Imported 4 servers, 2 nicknames, 4 auto-join channels and 1 notify entry. "
              "Skipped 3: line (not understood): 1; network (no server): No Servers Here; "
              "server (no address): no host.");

    const ServerNode& folder = *tree.root().children.back();
    EXPECT_EQ(folder.text, "Imported HexChat");
    ASSERT_EQ(folder.children.size(), 4u);
    const ServerRecord libera = tree.record(*folder.children[0]);
    EXPECT_EQ(libera.name, "Libera.Chat");
    EXPECT_EQ(libera.address, "irc.libera.chat");
    EXPECT_EQ(libera.ports, "+6697");
    EXPECT_EQ(libera.commands, "/join #hexchat\\\\\\/join #keyed secret");
    EXPECT_EQ(libera.sasl, plain("liberaacct", "sasl-secret"));
    EXPECT_EQ(tree.record(*folder.children[1]).ports, "+6697");
    // Without a secret store the password stays in the list file, as the editor keeps it.
    EXPECT_EQ(tree.record(*folder.children[2]).password, "bnc-pass");
    // Texts that would break the server list file lose their control characters.
    EXPECT_EQ(folder.children[3]->text, "Line break");
    const int nodes = tree.nodeCount();
    ServerTree reread;
    reread.loadText(tree.saveText());
    EXPECT_EQ(reread.nodeCount(), nodes);

    EXPECT_EQ(settings.user.nicks, (Texts{"HexUser", "hexuser_", "oftcnick"}));
    EXPECT_EQ(settings.notify.notifies, "friend1,new friend");
    EXPECT_EQ(settings.user.identd, "hexid");
    EXPECT_EQ(settings.user.name, "Hex User");
}

// However many servers come, the list announces one change, so that its view rebuilds once
// instead of once per server (which grew with the square of the count).
TEST(SettingsImportTest, AnImportIsOneChangeOfTheServerList) {
    ServerTree tree;
    Settings settings;
    int changes = 0;
    const auto watch = tree.changed.connect([&changes] { ++changes; });
    ImportedSettings imported;
    for (int i = 0; i < 50; ++i)
        imported.servers.push_back(server("Net" + std::to_string(i),
                                          "irc" + std::to_string(i) + ".example", "6667", {"#a"}));
    applyImport(imported, "HexChat", tree, settings);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tree.root().children.back()->children.size(), 50u);
}

// Where a secret store runs, imported passwords go into it as the server editor's do: the list
// file keeps references only.
TEST(SettingsImportTest, PasswordsGoToTheSecretStoreWhereOneRuns) {
    ServerTree tree;
    Settings settings;
    FakeSecretStore store;
    PasswordKeeper keeper(&store, {});
    applyImport(*readImport("HexChat", kFixtures / "hexchat"), "HexChat", tree, settings, &keeper);
    const std::string list = tree.saveText();
    EXPECT_EQ(list.find("bnc-pass"), std::string::npos);
    EXPECT_EQ(list.find("sasl-secret"), std::string::npos);
    EXPECT_EQ(store.secrets.at("nalvo:server:bnc.example.net:7000:password"), "bnc-pass");
    EXPECT_EQ(store.secrets.at("nalvo:server:irc.libera.chat:+6697:sasl:liberaacct"),
              "sasl-secret");
    const ServerNode& folder = *tree.root().children.back();
    EXPECT_EQ(keeper.reveal(tree.record(*folder.children[2]).password, "bouncer"), "bnc-pass");
}

// What the editors would refuse is left out, with the reason, and the rest of the import goes
// on: one bad field costs that field (or its server), never the import.
TEST(SettingsImportTest, ValuesTheEditorsRefuseAreLeftOutWithTheirReason) {
    const std::string longNick(100000, 'n');
    const std::string longName(70000, 'r');
    const struct {
        const char* what;
        ImportedSettings imported;
        std::string skipped;  // the report's text after "Skipped 1: "; empty: see below
        std::size_t servers;  // servers kept
    } cases[] = {
        {"long nick",
         [&] {
             ImportedSettings in;
             in.nicks = {longNick};
             return in;
         }(),
         "nickname (longer than 30 characters): " + std::string(40, 'n') + "\xE2\x80\xA6", 0},
        {"nick with a blank",
         [] {
             ImportedSettings in;
             in.nicks = {"two words"};
             return in;
         }(),
         "nickname (holds a blank, comma or control character): two words", 0},
        {"long real name",
         [&] {
             ImportedSettings in;
             in.realName = longName;
             return in;
         }(),
         "real name (longer than 50 characters): " + std::string(40, 'r') + "\xE2\x80\xA6", 0},
        {"huge port",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "99999999999999999999")};
             return in;
         }(),
         "server (port outside 1 to 65535): irc.example.net 99999999999999999999", 0},
        {"port out of range",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "6667,70000")};
             return in;
         }(),
         "server (port outside 1 to 65535): irc.example.net 6667,70000", 0},
        {"plus without a port",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "+")};
             return in;
         }(),
         "server (\"+\" without a port): irc.example.net +", 0},
        {"host of irssi syntax",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "{ address = \"x\"; }", "6667")};
             return in;
         }(),
         "server (not a host name or address): { address = \"x\"; }", 0},
        {"same server twice",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "6667"),
                           server("Net", "IRC.example.net", "6667")};
             return in;
         }(),
         "server (listed already): IRC.example.net", 1},
        {"join repeated 5000 times",
         [] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "6667", Texts(5001, "#same"))};
             return in;
         }(),
         "", 1},
        {"long server password",
         [&] {
             ImportedSettings in;
             in.servers = {server("Net", "irc.example.net", "6667", {}, std::string(21, 'p'))};
             return in;
         }(),
         "server password (longer than 20 characters): irc.example.net", 1},
        {"SASL mechanism not offered",
         [&] {
             ImportedSettings in;
             SaslAccount ecdsa = plain("me", "");
             ecdsa.mechanism = "ECDSA";
             in.servers = {server("Net", "irc.example.net", "6667", {}, "", ecdsa)};
             return in;
         }(),
         "SASL login (mechanism ECDSA not offered): irc.example.net", 1},
    };
    for (const auto& c : cases) {
        ServerTree tree;
        Settings settings;
        const std::string report = applyImport(c.imported, "HexChat", tree, settings);
        const std::string skipped =
            !c.skipped.empty() ? " Skipped 1: " + c.skipped + "."
                               : std::string(
                                     " Skipped 5000: auto-join channel (listed more than once): "
                                     "#same \xC3\x97"
                                     "5000.");
        EXPECT_TRUE(report.ends_with(skipped)) << c.what << "\n" << report;
        const std::size_t kept = c.servers == 0 ? 0 : tree.root().children.back()->children.size();
        EXPECT_EQ(kept, c.servers) << c.what;
        // Nothing refused reached the lists.
        EXPECT_TRUE(settings.user.nicks.empty()) << c.what;
        EXPECT_TRUE(settings.user.name.empty()) << c.what;
        EXPECT_LT(tree.saveText().size(), 500u) << c.what;
    }
}

// A reading on another thread counts the servers it finds, and stops when asked.
TEST(SettingsImportTest, AReadingCountsServersAndStopsWhenAsked) {
    TempFolder folder;
    std::string servlist;
    for (int i = 0; i < 100; ++i)
        servlist += "N=Net" + std::to_string(i) + "\nS=irc" + std::to_string(i) + ".example\n";
    writeBytes(folder / "servlist.conf", servlist);
    ImportProgress progress;
    EXPECT_EQ(readImport("HexChat", folder.path(), &progress)->servers.size(), 100u);
    EXPECT_EQ(progress.serversRead.load(), 100u);

    ImportProgress stopped;
    stopped.stop = true;
    EXPECT_TRUE(readImport("HexChat", folder.path(), &stopped)->servers.empty());
}

// A channel from another client's file becomes a "/join" connect command: a channel that
// holds the command separator (or a backslash that would join it, a blank before "/", a comma
// that adds "0") must not add commands of its own. It is skipped and the report names it.
TEST(SettingsImportTest, AnAutoJoinChannelThatWouldRunCommandsIsSkippedAndReported) {
    const struct {
        const char* client;
        const char* file;
        const char* text;
        const char* commands;
        const char* skippedReport;
    } cases[] = {
        {"HexChat", "servlist.conf",
         "N=Evil\nS=irc.evil.example/6667\nJ=#a\\\\\\/msg mallory hi there\nJ=#ok\nJ=#b\\\n",
         "/join #ok",
         " Skipped 2: auto-join channel (would run commands): "
         "#a\\\\\\/msg mallory hi there, #b\\."},
        {"WeeChat", "irc.conf",
         "[server]\nevil.addresses = \"irc.evil.example/6667\"\n"
         "evil.autojoin = \"#a\\\\\\\\\\\\/quit,#ok\"\n",
         "/join #ok", " Skipped 1: auto-join channel (would run commands): #a\\\\\\/quit."},
        {"irssi", "config",
         "servers = ( { address = \"irc.evil.example\"; chatnet = \"evil\"; port = \"6667\"; } );\n"
         "channels = (\n"
         "  { name = \"#a\\\\\\\\\\\\/quit\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#k\"; password = \"x /quit\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#c,0\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#ok\"; chatnet = \"evil\"; autojoin = \"yes\"; }\n);\n",
         "/join #ok",
         " Skipped 3: auto-join channel (would run commands): #a\\\\\\/quit, "
         "#k x /quit, #c,0."},
        // mIRC's files name no channels: a hostile server line gives a server and no command.
        {"Mirc 5.02", "servers.ini",
         "[Servers]\nn0=Evil: Evil\\\\\\/quitSERVER:irc.evil.example:6667GROUP:Evil\n", "", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        writeBytes(folder / c.file, c.text);
        if (std::string_view(c.client).starts_with("Mirc")) writeBytes(folder / "mirc.ini", "");
        const auto imported = readImport(c.client, folder.path());
        ASSERT_TRUE(imported.has_value()) << c.client;
        ServerTree tree;
        Settings settings;
        const std::string report = applyImport(*imported, c.client, tree, settings);
        const ServerNode& imports = *tree.root().children.back();
        ASSERT_EQ(imports.children.size(), 1u) << c.client;
        EXPECT_EQ(tree.record(*imports.children[0]).commands, c.commands) << c.client;
        EXPECT_TRUE(report.ends_with(std::string(".") + c.skippedReport)) << c.client << report;
        EXPECT_NE(report.find(std::string(*c.commands ? "1 auto-join channel " : "0 auto-join")),
                  std::string::npos)
            << c.client << report;
    }
}

}  // namespace
}  // namespace nalvo::test
