#include <gtest/gtest.h>

#include "core/settings/server_record.h"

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

}  // namespace
}  // namespace nalvo::test
