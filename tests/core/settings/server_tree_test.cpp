#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

const std::string kSep(1, '\x01');

std::string sampleFile() {
    return "SERVER LIST\n"
           "\tLibera\n"
           "\t\tLibera TLS\n"
           "\t\t\t%irc.libera.chat" +
           kSep + "+6697" + kSep + "secret" + kSep + "Libera.Chat" + kSep +
           "libera.chat\n"
           "\t\t\t$/join #nalvo" +
           kSep +
           "a comment\n"
           "\t\tEmpty folder\n"
           "\tLocal\n"
           "\t\t%127.0.0.1" +
           kSep + "6667" + kSep + kSep + kSep +
           "\n"
           "\t\t$" +
           kSep + "\n";
}

TEST(ServerTree, LoadsClassifiesAndSavesTheSameText) {
    ServerTree tree;
    tree.loadText(sampleFile());
    ServerNode& root = tree.root();
    ASSERT_EQ(root.children.size(), 2u);
    ServerNode& libera = *root.children[0];
    ServerNode& tls = *libera.children[0];
    EXPECT_EQ(tree.kind(root), ServerNodeKind::Root);
    EXPECT_EQ(tree.kind(libera), ServerNodeKind::Folder);
    EXPECT_EQ(tree.kind(tls), ServerNodeKind::Server);
    EXPECT_EQ(tree.kind(*tls.children[0]), ServerNodeKind::Data);
    EXPECT_EQ(tree.kind(*libera.children[1]), ServerNodeKind::Folder);  // empty folder
    EXPECT_EQ(tree.kind(*root.children[1]), ServerNodeKind::Server);

    const ServerRecord record = tree.record(tls);
    EXPECT_EQ(record.name, "Libera TLS");
    EXPECT_EQ(record.address, "irc.libera.chat");
    EXPECT_EQ(record.ports, "+6697");
    EXPECT_EQ(record.password, "secret");
    EXPECT_EQ(record.network, "Libera.Chat");
    EXPECT_EQ(record.website, "libera.chat");
    EXPECT_EQ(record.commands, "/join #nalvo");
    EXPECT_EQ(record.comments, "a comment");
    EXPECT_EQ(tree.description(tls), "Libera - Libera TLS");

    ServerTree again;
    again.loadText(tree.saveText());
    EXPECT_EQ(again.saveText(), tree.saveText());
}

TEST(ServerTree, CarriageReturnsAtLineEndsAreDropped) {
    ServerTree tree;
    tree.loadText("SERVER LIST\r\n\tNet\r\r\n\t\tHub\r\n");
    EXPECT_EQ(tree.saveText(), "SERVER LIST\n\tNet\n\t\tHub\n");
}

TEST(ServerTree, EditSaveAndReloadGiveTheSameFile) {
    const test::TempFolder dir;
    ServerTree tree;
    EXPECT_FALSE(tree.load(dir / "nlvsrvs.txt").ok());  // missing: blank list with one new folder
    ASSERT_EQ(tree.root().children.size(), 1u);
    EXPECT_EQ(tree.root().children[0]->text, ServerTree::kNewFolderText);

    ServerNode& folder = *tree.root().children[0];
    tree.rename(folder, "Mine");
    ServerNode& server = tree.addServer(folder);
    EXPECT_EQ(tree.record(server).ports, "6667");
    ServerRecord edited = tree.record(server);
    edited.name = "Home";
    edited.address = "127.0.0.1";
    edited.ports = "6667,7000";
    edited.comments = "two\nlines";
    tree.setRecord(server, edited);
    ASSERT_TRUE(test::succeeded(tree.save(dir / "nlvsrvs.txt")));

    ServerTree reloaded;
    ASSERT_TRUE(test::succeeded(reloaded.load(dir / "nlvsrvs.txt")));
    EXPECT_EQ(reloaded.saveText(), tree.saveText());
    const ServerRecord back = reloaded.record(*reloaded.root().children[0]->children[0]);
    EXPECT_EQ(back.ports, "6667,7000");
    EXPECT_EQ(back.comments, "two lines");  // a line break would split the node in the file
}

TEST(ServerTree, ConvertsTheTwoLineForm) {
    ServerTree tree;
    tree.loadText("SERVER LIST\n\tOld\n\t\tEFnet\n\t\t\tHOST:  irc.efnet.org \n\t\t\tPORT: 6667\n");
    ServerNode& server = *tree.root().children[0]->children[0];
    EXPECT_EQ(tree.kind(server), ServerNodeKind::Server);
    EXPECT_EQ(server.children[0]->text, "%irc.efnet.org" + kSep + "6667" + kSep + kSep + kSep);
    EXPECT_EQ(server.children[1]->text, "$" + kSep);
}

TEST(ServerTree, OnlyTheTwoLineFormIsConverted) {
    const std::string server = "\t\t\t%irc.example.net" + kSep + "6667" + kSep + "HOST: pw" + kSep +
                               "Net" + kSep + "HOST: x\n\t\t\t$/join #a" + kSep + "HOST: notes\n";
    // Lists that hold "HOST: " but no two-line server read back as they were written.
    const std::string lists[] = {
        "SERVER LIST\n\tNet\n\t\tHub\n" + server,
        "SERVER LIST\n\tNet\n\t\tHOST: box\n" + server + "\t\tSecond\n" + server,
        "SERVER LIST\n\tMy HOST: servers\n\t\tHub\n" + server + "\tOther\n\tThird\n",
        "SERVER LIST\n\tNet\n\t\tHub\n\t\t\tHOST: a\n\t\t\tPORT: 1\n\t\t\tHOST: b\n",
    };
    for (const std::string& text : lists) {
        SCOPED_TRACE(text);
        ServerTree tree;
        tree.loadText(text);
        EXPECT_EQ(tree.saveText(), text);
    }
    ServerTree tree;
    tree.loadText(lists[0]);
    const ServerRecord record = tree.record(*tree.root().children[0]->children[0]);
    EXPECT_EQ(record.password, "HOST: pw");
    EXPECT_EQ(record.comments, "HOST: notes");
}

TEST(ServerTree, AddressWithoutSeparatorsGivesNoAddress) {
    ServerRecord record;
    ParseServerRecord("%irc.example.net", record);
    EXPECT_EQ(record.address, "");
    EXPECT_EQ(record.ports, "");
}

TEST(ServerTree, MovesDeletesAndDropsKeepTheTreeSound) {
    ServerTree tree;
    tree.loadText(sampleFile());
    ServerNode& libera = *tree.root().children[0];
    ServerNode& local = *tree.root().children[1];
    ServerNode& tls = *libera.children[0];

    EXPECT_FALSE(tree.moveUp(tls));  // already first
    EXPECT_TRUE(tree.moveDown(tls));
    EXPECT_EQ(libera.children[1].get(), &tls);
    EXPECT_FALSE(tree.moveOnto(libera, tls));              // into its own subtree
    EXPECT_FALSE(tree.moveOnto(tls, *local.children[0]));  // onto a data node
    EXPECT_FALSE(tree.remove(*tls.children[0]));           // data nodes stay with the server
    EXPECT_FALSE(tree.remove(tree.root()));

    ASSERT_TRUE(tree.moveOnto(tls, local));  // onto a server: right after it
    ASSERT_EQ(tree.root().children.size(), 3u);
    EXPECT_EQ(tree.root().children[2].get(), &tls);
    EXPECT_EQ(tls.parent, &tree.root());

    ServerNode& empty = *libera.children[0];
    ASSERT_TRUE(tree.moveOnto(tls, empty));  // onto a folder: its last child
    EXPECT_EQ(empty.children.back().get(), &tls);

    ServerNode& added = tree.addFolder(tls);  // beside a server, not inside it
    EXPECT_EQ(added.parent, &empty);
    EXPECT_TRUE(tree.remove(libera));  // with the folder inside it and everything below
    ASSERT_EQ(tree.root().children.size(), 1u);
    EXPECT_EQ(tree.root().children[0].get(), &local);
    EXPECT_EQ(tree.indexOf(*tree.root().children[0]), 1);
}

TEST(RecentConnections, NewestFirstWithoutDuplicatesAndAtMostTen) {
    RecentConnections recent;
    for (int i = 0; i < 11; ++i)
        recent.AddRecent("Net - s" + std::to_string(i), "h" + std::to_string(i), "6667", "");
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.RecentEntry(0).host, "h10");
    EXPECT_EQ(recent.RecentEntry(9).host, "h1");  // h0, the oldest, was pushed out

    recent.AddRecent("Net - s5", "h5", "6667", "");
    EXPECT_EQ(recent.size(), 10u);
    EXPECT_EQ(recent.RecentEntry(0).host, "h5");
    EXPECT_EQ(recent.RecentEntry(1).host, "h10");

    const RecentConnection entry = recent.RecentEntry(0);
    EXPECT_EQ(entry.display, "Net - s5");
    EXPECT_EQ(entry.port, "6667");
    EXPECT_EQ(recent.RecentEntry(42).host, "");
}

}  // namespace
}  // namespace nalvo
