/*
 * Runs the whole client on fake platform services with a fake secret store and checks how the
 * passwords in the server list and settings file are kept as references into that store. start
 * writes both files and starts the client. logIn connects to the single server through the proxy
 * and completes SASL. editAndClose writes the server record back unchanged and shuts down, so both
 * files are saved again. The cases cover reading references only when a connection needs them, a
 * locked store, moving plain passwords into a store that accepts writes, and removing secrets the
 * saved files no longer name.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/app/nalvo_client.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_secret_store.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// The text a file holds in place of a password. It names the store key, built from kind, host,
// port and field, plus the SASL account or proxy user. The keys used in the cases below are these
// names.
const std::string kServerRef = "<secret store: nalvo:server:irc.example.net:6667:password>";
const std::string kSaslRef = "<secret store: nalvo:server:irc.example.net:6667:sasl:alice>";
const std::string kProxyRef = "<secret store: nalvo:proxy:127.0.0.1:1080:me>";

// Builds a server list with one entry, irc.example.net on port 6667 under "Net" and "Hub". Its
// server password and its SASL PLAIN password for account alice are the given texts, and fields
// are split by \x01.
std::string serverList(const std::string& password, const std::string& sasl) {
    return "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
           "6667\x01" +
           password + "\x01Net\x01\x01saslmech=PLAIN\x01saslaccount=alice\x01saslpassword=" + sasl +
           "\n\t\t\t$\x01\n";
}

std::string settingsFile(const std::string& proxyPassword) {
    return "[CONNECTION]\nqueueinterval=0\nproxyhost=127.0.0.1\nproxyuser=me\nproxypassword=" +
           proxyPassword + "\n[USER]\nnicks=alpha,\nlastnick=alpha\n";
}

// The whole client on fakes with the passwords of its files in a fake secret store.
class StoredPasswords : public ::testing::Test {
  protected:
    // The store is put into the platform before the client is built from it; start-up then reads
    // both files.
    void start(const std::string& servers, const std::string& settings) {
        writeBytes(m_folder / "nlvsrvs.txt", servers);
        writeBytes(m_folder / "nalvo.ini", settings);
        fakes.platform.secrets = &store;
        client = std::make_unique<NalvoClient>(fakes.platform, m_folder.path());
        client->startUp();
    }
    // The server entry from serverList: the first child of the first child of the tree root.
    ServerNode& hub() { return *client->serverTree().root().children[0]->children[0]; }
    // Connects to the hub, logs in with SASL and returns what the client sent.
    std::string logIn() {
        client->connection().ConnectToSelectedServer(hub());
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        FakeStreamSocket* server = fakes.sockets.lastStream();
        proxyPassword = server->proxy().password;
        server->acceptConnection();
        server->feed(":s CAP * LS :sasl\r\n:s CAP * ACK :sasl\r\nAUTHENTICATE +\r\n");
        return server->takeWritten();
    }
    // The user edits the server (and changes nothing); the program closes.
    void editAndClose() {
        // Writing the record back unchanged stands for the user's edit, so shutDown saves the
        // server again.
        client->serverTree().setRecord(hub(), client->serverTree().record(hub()));
        client->shutDown();
    }
    bool statusShows(const std::string& text) const {
        for (const std::string& notice : client->statusLine().notices())
            if (notice == text) return true;
        return false;
    }
    std::string file(const char* name) const { return readBytes(m_folder / name); }

    TempFolder m_folder;
    FakePlatform fakes;
    FakeSecretStore store;
    std::unique_ptr<NalvoClient> client;
    std::string proxyPassword;
};

// Start-up reads no secret; each reference is resolved only when logIn needs it, and the passwords
// reach the server and the proxy. After saving, both files still hold the references, not the
// passwords.
TEST_F(StoredPasswords, ReferencesAreReadWhenAConnectionNeedsThem) {
    store.secrets = {{"nalvo:server:irc.example.net:6667:password", "hunter2"},
                     {"nalvo:server:irc.example.net:6667:sasl:alice", "sesame"},
                     {"nalvo:proxy:127.0.0.1:1080:me", "proxypw"}};
    start(serverList(kServerRef, kSaslRef), settingsFile(kProxyRef));
    // Start-up asks the store nothing: a locked keyring does not greet the user.
    EXPECT_EQ(store.reads, 0);
    const std::string sent = logIn();
    EXPECT_NE(sent.find("PASS hunter2\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("AUTHENTICATE YWxpY2UAYWxpY2UAc2VzYW1l\r\n"), std::string::npos) << sent;
    EXPECT_EQ(proxyPassword, "proxypw");
    editAndClose();
    EXPECT_EQ(file("nlvsrvs.txt"), serverList(kServerRef, kSaslRef));
    EXPECT_NE(file("nalvo.ini").find("proxypassword=" + kProxyRef + "\n"), std::string::npos);
}

// The locked store refuses even the key it holds. Each unreadable password gets a status notice
// and goes out empty, so no PASS line is sent, and the saved files keep their references
// unchanged.
TEST_F(StoredPasswords, AnUnreadableReferenceIsSaidGoesOutEmptyAndStaysInTheFile) {
    store.secrets = {{"nalvo:server:irc.example.net:6667:password", "hunter2"}};
    store.locked = true;
    start(serverList(kServerRef, kSaslRef), settingsFile(kProxyRef));
    const std::string sent = logIn();
    EXPECT_TRUE(
        statusShows("Can't read the server password of irc.example.net from the secret "
                    "store (the user refused access); it is left empty."));
    EXPECT_TRUE(
        statusShows("Can't read the proxy password from the secret store (the user "
                    "refused access); it is left empty."));
    EXPECT_EQ(sent.find("PASS"), std::string::npos) << sent;
    EXPECT_EQ(proxyPassword, "");
    editAndClose();
    EXPECT_EQ(file("nlvsrvs.txt"), serverList(kServerRef, kSaslRef));
    EXPECT_NE(file("nalvo.ini").find("proxypassword=" + kProxyRef + "\n"), std::string::npos);
}

// Plain passwords in the files work at login in every case. On saving, they move into the store
// only when it runs and accepts writes, which leaves three secrets and references in both files.
// Otherwise the files keep the plain text and the store stays empty.
TEST_F(StoredPasswords, PlainFilesWorkAsBeforeAndMoveOnlyIntoAStoreThatTakesThem) {
    struct Case {
        const char* name;
        bool running;
        bool refuses;
        bool moved;
    };
    for (const Case& c :
         {Case{"store takes them", true, false, true}, Case{"store refuses", true, true, false},
          Case{"no secret service", false, false, false}}) {
        SCOPED_TRACE(c.name);
        // The client is destroyed before the store is replaced, because start gave the client a
        // pointer to this store.
        client.reset();
        store = FakeSecretStore{};
        store.running = c.running;
        store.refusesWrites = c.refuses;
        start(serverList("hunter2", "sesame"), settingsFile("proxypw"));
        const std::string sent = logIn();
        EXPECT_NE(sent.find("PASS hunter2\r\n"), std::string::npos) << sent;
        EXPECT_NE(sent.find("AUTHENTICATE YWxpY2UAYWxpY2UAc2VzYW1l\r\n"), std::string::npos);
        EXPECT_EQ(proxyPassword, "proxypw");
        editAndClose();
        if (c.moved) {
            EXPECT_EQ(file("nlvsrvs.txt"), serverList(kServerRef, kSaslRef));
            EXPECT_NE(file("nalvo.ini").find("proxypassword=" + kProxyRef + "\n"),
                      std::string::npos);
            EXPECT_EQ(store.secrets.size(), 3u);
        } else {
            EXPECT_EQ(file("nlvsrvs.txt"), serverList("hunter2", "sesame"));
            EXPECT_NE(file("nalvo.ini").find("proxypassword=proxypw\n"), std::string::npos);
            EXPECT_TRUE(store.secrets.empty());
        }
    }
}

TEST_F(StoredPasswords, SecretsTheSavedFilesNoLongerNameLeaveTheStore) {
    // Holds the three secrets the files name, plus one for another host that the files never name.
    const std::map<std::string, std::string> kept = {
        {"nalvo:server:irc.example.net:6667:password", "hunter2"},
        {"nalvo:server:irc.example.net:6667:sasl:alice", "sesame"},
        {"nalvo:proxy:127.0.0.1:1080:me", "proxypw"},
        {"nalvo:server:other.example.net:6667:password", "another program folder's"}};

    // The server password is cleared and the proxy moves: their old secrets go, the
    // SASL password stays, and a secret the files never named is not touched.
    store.secrets = kept;
    start(serverList(kServerRef, kSaslRef), settingsFile(kProxyRef));
    ServerRecord cleared = client->serverTree().record(hub());
    cleared.password.clear();
    client->serverTree().setRecord(hub(), cleared);
    client->settings().connection.proxyHost = "127.0.0.2";
    client->settings().connection.proxyPassword = "newproxypw";
    client->shutDown();
    EXPECT_EQ(file("nlvsrvs.txt"), serverList("", kSaslRef));
    EXPECT_EQ(store.secrets,
              (std::map<std::string, std::string>{
                  {"nalvo:server:irc.example.net:6667:sasl:alice", "sesame"},
                  {"nalvo:proxy:127.0.0.2:1080:me", "newproxypw"},
                  {"nalvo:server:other.example.net:6667:password", "another program folder's"}}));

    // A deleted server takes its secrets with it; a store that won't let go says so and
    // keeps them, and the saved list is right either way.
    for (const bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "store refuses" : "store removes");
        // Each pass starts a new client on a fresh store holding kept.
        client.reset();
        store = FakeSecretStore{};
        store.secrets = kept;
        start(serverList(kServerRef, kSaslRef), settingsFile(kProxyRef));
        // Locking only after start-up means that only the removal at shutDown is refused.
        store.locked = refuses;
        client->serverTree().remove(hub());
        client->shutDown();
        // The saved list drops the server in both passes. Its two secrets remain only when the
        // store refuses, which also brings a status notice, and the proxy secret remains in both
        // passes.
        EXPECT_EQ(file("nlvsrvs.txt").find("irc.example.net"), std::string::npos);
        EXPECT_EQ(store.secrets.contains("nalvo:server:irc.example.net:6667:password"), refuses);
        EXPECT_EQ(store.secrets.contains("nalvo:server:irc.example.net:6667:sasl:alice"), refuses);
        EXPECT_TRUE(store.secrets.contains("nalvo:proxy:127.0.0.1:1080:me"));
        EXPECT_EQ(statusShows("The secret store did not remove a password that is no longer "
                              "used (the store said no)."),
                  refuses);
    }
}

}  // namespace
}  // namespace nalvo::test
