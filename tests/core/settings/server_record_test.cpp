#include <gtest/gtest.h>

#include "core/settings/server_record.h"
#include "core/settings/server_tree.h"

namespace nalvo::test {
namespace {

// The client certificate and a trusted fingerprint follow the website as named fields: a
// record without them is written exactly as before, one with them reads back whole, and a
// name this program does not know is skipped.
TEST(ServerRecordFields, NamedFieldsFollowTheWebsiteAndOldRecordsStayAsTheyWere) {
    ServerRecord plain;
    plain.address = "irc.example.net";
    plain.ports = "6667,+6697";
    plain.website = "example.net";
    EXPECT_EQ(serverAddressChild(plain),
              "%irc.example.net\x01"
              "6667,+6697\x01\x01\x01"
              "example.net");

    ServerRecord secured = plain;
    secured.clientCertificate = "/home/al/.certs/al.pem";
    secured.trustedFingerprint = "ab12";
    const std::string child = serverAddressChild(secured);
    ServerRecord read;
    ParseServerRecord(child, read);
    EXPECT_EQ(read.website, "example.net");
    EXPECT_EQ(read.clientCertificate, "/home/al/.certs/al.pem");
    EXPECT_EQ(read.trustedFingerprint, "ab12");

    const struct {
        const char* child;
        const char* website;
        const char* certificate;
    } cases[] = {
        {"%h\x01p\x01\x01\x01site", "site", ""},
        {"%h\x01p\x01\x01\x01site\x01unknown=1\x01"
         "clientcert=/c.pem",
         "site", "/c.pem"},
        {"%h\x01p\x01\x01\x01site\x01no-equals\x01", "site", ""},
        {"%h\x01p\x01\x01\x01\x01"
         "clientcert=",
         "", ""},
    };
    for (const auto& c : cases) {
        ServerRecord record = secured;
        ParseServerRecord(c.child, record);
        EXPECT_EQ(record.website, c.website) << c.child;
        EXPECT_EQ(record.clientCertificate, c.certificate) << c.child;
        EXPECT_EQ(record.trustedFingerprint, "") << c.child;
    }
}

// "Connect at start" is a named field too, written only when set; the tree lists the servers
// that carry it in the list's order.
TEST(ServerRecordFields, ConnectAtStartIsKeptAndListedInOrder) {
    ServerRecord record;
    record.address = "irc.example.net";
    record.connectAtStart = true;
    const std::string child = serverAddressChild(record);
    EXPECT_TRUE(
        child.ends_with("\x01"
                        "autoconnect=1"))
        << child;
    ServerRecord read;
    read.connectAtStart = true;
    ParseServerRecord("%h\x01p\x01\x01\x01site", read);
    EXPECT_FALSE(read.connectAtStart) << "an old record is not connected at start";
    ParseServerRecord(child, read);
    EXPECT_TRUE(read.connectAtStart);

    ServerTree tree;
    tree.loadText(
        "SERVER LIST\n\tNets\n\t\tOne\n\t\t\t%one.example\x01\x01\x01\x01\x01"
        "autoconnect=1\n\t\t\t$\x01\n\t\tTwo\n\t\t\t%two.example\x01\x01\x01\x01\n\t\t\t$\x01\n"
        "\t\tThree\n\t\t\t%three.example\x01\x01\x01\x01\x01"
        "autoconnect=1\n\t\t\t$\x01\n");
    std::vector<std::string> names;
    for (const ServerNode* server : tree.serversToConnectAtStart())
        names.push_back(server->text);
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Three"}));
    EXPECT_EQ(tree.saveText().find("autoconnect=1\n\t\t\t$\x01\n\t\tTwo"),
              tree.saveText().find("autoconnect=1"));
}

}  // namespace
}  // namespace nalvo::test
