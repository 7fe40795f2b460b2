#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/settings_import.h"
#include "support/temp_folder.h"
#include "test_paths.h"

namespace nalvo::test {
namespace {

const std::filesystem::path kFixtures = NALVO_IMPORT_FIXTURES;

using Servers = std::vector<ImportedServer>;
using Texts = std::vector<std::string>;

TEST(SettingsImportTest, EachReaderFindsServersNicksChannelsAndIdentity) {
    const struct {
        const char* client;
        const char* folder;
        Servers servers;
        Texts nicks;
        Texts notify;
        const char* ident;
        const char* realName;
        int skipped;
    } cases[] = {
        {"HexChat",
         "hexchat",
         {{"Libera.Chat", "irc.libera.chat", "+6697", {"#hexchat", "#keyed secret"}},
          {"OFTC", "irc.oftc.net", "6667", {"#debian keyk", "#kernel"}}},
         {"hexuser", "hexuser_", "oftcnick"},
         {},
         "hexid",
         "Hex User",
         1},
        {"irssi",
         "irssi",
         {{"liberachat", "irc.libera.chat", "+6697", {"#irssi", "#secret pw"}},
          {"OFTC", "irc.oftc.net", "6667", {"#oftc"}}},
         {"irssinick", "irssinick_"},
         {},
         "irssiid",
         "Irssi \"Quoted\" User",
         1},
        {"WeeChat",
         "weechat",
         {{"libera", "irc.libera.chat", "+6697", {"#locked secretkey", "#weechat"}},
          {"oftc", "irc.oftc.net", "6667", {"#oftc"}}},
         {"weenick", "weenick2"},
         {},
         "weeid",
         "Wee \"W\" User",
         2},
        {"Mirc 5.02",
         "mirc",
         {{"Random US server", "irc.dal.net", "6660-6667", {}},
          {"", "", "", {}},
          {"Random EU server", "irc.efnet.org", "6667", {}}},
         {"mircnick", "mircalt"},
         {"friend1", "friend2"},
         "mircid",
         "Mirc User",
         0},
        {"Mirc 4.10",
         "mirc",
         {{"US server", "us.undernet.org", "6667", {}}},
         {"mircnick", "mircalt"},
         {"friend1", "friend2"},
         "mircid",
         "Mirc User",
         0},
        {"NalvoIRC 1.24",
         "nalvo124",
         {{"Home server", "irc.home.example", "6667", {}},
          {"Second", "irc.second.example", "7000", {}}},
         {},
         {},
         "",
         "",
         0},
        {"NalvoIRC 1.22",
         "nalvo123",
         {{"Old favourite", "irc.old.example", "6667", {}}},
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
        EXPECT_EQ(imported->skipped, c.skipped) << c.client;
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
    imported.servers.push_back({"Line\nbreak", "irc.\tweird.example", "", {}});
    imported.servers.push_back({"no host", "", "6667", {}});

    const std::string report = applyImport(imported, "HexChat", tree, settings);
    EXPECT_EQ(report,
              "Imported 3 servers, 2 nicknames, 4 auto-join channels and 1 notify entry. "
              "2 entries not understood were skipped.");

    const ServerNode& folder = *tree.root().children.back();
    EXPECT_EQ(folder.text, "Imported HexChat");
    ASSERT_EQ(folder.children.size(), 3u);
    const ServerRecord libera = tree.record(*folder.children[0]);
    EXPECT_EQ(libera.name, "Libera.Chat");
    EXPECT_EQ(libera.address, "irc.libera.chat");
    EXPECT_EQ(libera.ports, "+6697");
    EXPECT_EQ(libera.commands, "/join #hexchat\\\\\\/join #keyed secret");
    // Texts that would break the server list file lose their control characters.
    EXPECT_EQ(folder.children[2]->text, "Line break");
    const int nodes = tree.nodeCount();
    ServerTree reread;
    reread.loadText(tree.saveText());
    EXPECT_EQ(reread.nodeCount(), nodes);

    EXPECT_EQ(settings.user.nicks, (Texts{"HexUser", "hexuser_", "oftcnick"}));
    EXPECT_EQ(settings.notify.notifies, "friend1,new friend");
    EXPECT_EQ(settings.user.identd, "hexid");
    EXPECT_EQ(settings.user.name, "Hex User");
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
         " Skipped 2 auto-join channels that would have run commands: "
         "#a\\\\\\/msg mallory hi there, #b\\."},
        {"WeeChat", "irc.conf",
         "[server]\nevil.addresses = \"irc.evil.example/6667\"\n"
         "evil.autojoin = \"#a\\\\\\\\\\\\/quit,#ok\"\n",
         "/join #ok", " Skipped 1 auto-join channel that would have run commands: #a\\\\\\/quit."},
        {"irssi", "config",
         "servers = ( { address = \"irc.evil.example\"; chatnet = \"evil\"; port = \"6667\"; } );\n"
         "channels = (\n"
         "  { name = \"#a\\\\\\\\\\\\/quit\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#k\"; password = \"x /quit\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#c,0\"; chatnet = \"evil\"; autojoin = \"yes\"; },\n"
         "  { name = \"#ok\"; chatnet = \"evil\"; autojoin = \"yes\"; }\n);\n",
         "/join #ok",
         " Skipped 3 auto-join channels that would have run commands: #a\\\\\\/quit, "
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
