#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

const std::string kFingerprint(64, 'a');
const std::string kOther(64, 'b');

// The hub on a TLS port.
class CertificateTest : public ConnectionTest {
  protected:
    CertificateTest() {
        tree.loadText(std::string("SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01") +
                      "+6697\x01\x01Net\x01\n\t\t\t$\x01\n");
    }
    ServerRecord hubRecord() { return tree.record(hub()); }
    void refuse(FakeStreamSocket& stream, const std::string& fingerprint, bool changed = false) {
        stream.refuseCertificate(
            {"The certificate is self-signed, and untrusted", fingerprint, changed});
    }
};

// A certificate that does not verify: the user reads why and its fingerprint, and chooses.
// Cancel ends the attempt; "Connect Once" connects expecting that very certificate without
// storing it; "Trust This Certificate" stores it with the server for every later connect.
TEST_F(CertificateTest, TheUserCancelsConnectsOnceOrTrustsTheFingerprint) {
    refuse(connectToHub(), kFingerprint);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].title, "Certificate Not Trusted");
    EXPECT_NE(prompts.shown[0].text.find("self-signed"), std::string::npos);
    EXPECT_NE(prompts.shown[0].text.find("AA:AA:AA"), std::string::npos);
    EXPECT_EQ(prompts.choiceButtons[0],
              (std::vector<std::string>{"Cancel", "Connect Once", "Trust This Certificate"}));
    EXPECT_EQ(connection.state(), ConnectionState::Idle);
    EXPECT_EQ(status.current(), "Disconnected.");

    prompts.choiceAnswers = {1};
    refuse(connectToHub(), kFingerprint);
    FakeStreamSocket& once = *sockets.lastStream();
    EXPECT_EQ(once.tls().expectedFingerprint, kFingerprint);
    once.acceptConnection();
    EXPECT_EQ(connection.state(), ConnectionState::Registering);
    EXPECT_EQ(hubRecord().trustedFingerprint, "");
    connection.Disconnect();

    prompts.choiceAnswers = {2};
    refuse(connectToHub(), kFingerprint);
    EXPECT_EQ(hubRecord().trustedFingerprint, kFingerprint);
    EXPECT_EQ(sockets.lastStream()->tls().expectedFingerprint, kFingerprint);
    connection.Disconnect();

    // Trusted now: the next connect expects it and asks nothing.
    const std::size_t asked = prompts.shown.size();
    connectToHub().acceptConnection();
    EXPECT_EQ(sockets.lastStream()->tls().expectedFingerprint, kFingerprint);
    EXPECT_EQ(prompts.shown.size(), asked);
}

// A trusted server that shows another certificate is a loud refusal: a message naming both
// fingerprints, no way to connect from it, no reconnecting by itself.
TEST_F(CertificateTest, AChangedTrustedCertificateIsRefusedLoudly) {
    ServerRecord record = hubRecord();
    record.trustedFingerprint = kFingerprint;
    tree.setRecord(*tree.root().children[0]->children[0], record);

    refuse(connectToHub(), kOther, true);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_NE(prompts.shown[0].text.find("CHANGED"), std::string::npos);
    EXPECT_NE(prompts.shown[0].text.find("AA:AA"), std::string::npos);
    EXPECT_NE(prompts.shown[0].text.find("BB:BB"), std::string::npos);
    EXPECT_TRUE(statusShows(
        "WARNING: the certificate of irc.example.net is not the one you trusted. Not connected."));
    EXPECT_EQ(connection.state(), ConnectionState::Idle);
    EXPECT_FALSE(connection.reconnectPending());
    EXPECT_EQ(hubRecord().trustedFingerprint, kFingerprint);
}

// The server's client certificate goes with every attempt.
TEST_F(CertificateTest, TheServersClientCertificateIsPresented) {
    ServerRecord record = hubRecord();
    record.clientCertificate = "/home/al/al.pem";
    tree.setRecord(*tree.root().children[0]->children[0], record);
    FakeStreamSocket& stream = connectToHub();
    EXPECT_TRUE(stream.tls().enabled);
    EXPECT_EQ(stream.tls().clientCertificate, "/home/al/al.pem");
}

// An irc:// or ircs:// address of a saved server (its host in any case, one of its ports)
// logs in as the server list does: its password, SASL login and trusted certificate. Another
// port or host has none of them.
TEST_F(CertificateTest, AnAddressOfASavedServerLogsInWithItsEntry) {
    ServerRecord record = hubRecord();
    record.password = "hubpass";
    record.sasl = {"PLAIN", "alice", "secret", false};
    record.trustedFingerprint = kFingerprint;
    tree.setRecord(*tree.root().children[0]->children[0], record);
    const struct {
        const char* url;
        bool saved;
    } cases[] = {{"ircs://irc.example.net:6697", true},
                 {"ircs://IRC.Example.NET/nalvo", true},
                 {"irc://irc.example.net:6697", true},
                 {"ircs://irc.example.net:7000", false},
                 {"ircs://irc.example.org:6697", false}};
    for (const auto& c : cases) {
        const IrcUrl url = *parseIrcUrl(c.url);
        connection.connectToUrl(url);
        ASSERT_EQ(lookup.resolve(url.host, "192.0.2.7"), 1) << c.url;
        FakeStreamSocket& stream = *sockets.lastStream();
        EXPECT_EQ(stream.tls().expectedFingerprint, c.saved ? kFingerprint : "") << c.url;
        stream.acceptConnection();
        const std::vector<std::string> login = sent(stream);
        EXPECT_EQ(std::count(login.begin(), login.end(), "PASS hubpass"), c.saved ? 1 : 0) << c.url;
        stream.feed(":irc.example.net CAP * LS :sasl\r\n");
        const std::vector<std::string> requested = sent(stream);
        EXPECT_EQ(std::count(requested.begin(), requested.end(), "CAP REQ :sasl"), c.saved ? 1 : 0)
            << c.url;
        EXPECT_TRUE(prompts.shown.empty()) << c.url;
        connection.Disconnect();
    }
}

}  // namespace
}  // namespace nalvo::test
