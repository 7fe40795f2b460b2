/*
 * Checks how passwords move between settings text and a secret store. A stored password is kept in
 * its field as the marked text "<secret store: key>", which the free functions build and pick
 * apart. PasswordKeeper has three main calls: stow puts a plain password into the store and
 * returns the text the field should keep, reveal turns a field back into the password, and retyped
 * handles a field the user edited. Each test sets up a FakeSecretStore through its running,
 * refusesWrites and locked flags, then checks the returned text, what the store holds, its read
 * count and the notices the keeper passed back. The last tests run the same steps over a whole
 * server tree and over a proxy setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/password_keeper.h"
#include "core/settings/server_passwords.h"
#include "core/settings/server_tree.h"
#include "fakes/fake_secret_store.h"

namespace nalvo {
namespace {

using test::FakeSecretStore;

// The field text for the server password key; several tests keep "hunter2" under this key.
const std::string kReference = "<secret store: nalvo:server:irc.example.net:6667:password>";

// The keeper with a store (or none) and the notices it gave.
struct Keeper {
    // The keeper's notice callback appends to `notices`, which is declared before `keeper` and so
    // already exists when the keeper is built. With the default null pointer the keeper has no
    // store at all.
    explicit Keeper(FakeSecretStore* use = nullptr)
        : keeper(use, [this](const std::string& text) { notices.push_back(text); }) {}
    std::vector<std::string> notices;
    PasswordKeeper keeper;
};

// A reference needs the exact prefix, its exact case, a closing bracket and a key that is not
// empty; "<secret store: >" fails only because its key is empty.
TEST(SecretReference, OnlyTheWholeMarkedFormIsAReference) {
    EXPECT_EQ(secretReference("nalvo:proxy:h:1080:u"), "<secret store: nalvo:proxy:h:1080:u>");
    EXPECT_EQ(secretReferenceKey(kReference), "nalvo:server:irc.example.net:6667:password");
    // Passwords that merely look alike stay passwords.
    for (const std::string plain :
         {"", "hunter2", "<secret store: >", "<secret store: key", "secret store: key>",
          " <secret store: key>", "<Secret Store: key>"}) {
        EXPECT_FALSE(isSecretReference(plain)) << plain;
        EXPECT_EQ(secretReferenceKey(plain), "") << plain;
    }
}

// Only the first case gets a reference back. Every other case must return the password unchanged
// and leave the store empty.
TEST(PasswordKeeper, StowsIntoTheStoreOnlyWhenItTakesThePassword) {
    struct Case {
        const char* name;
        bool haveStore;
        bool running;
        bool refuses;
        bool referenced;
    };
    for (const Case& c : {Case{"store takes it", true, true, false, true},
                          Case{"store refuses", true, true, true, false},
                          Case{"no service running", true, false, false, false},
                          Case{"no store at all", false, false, false, false}}) {
        FakeSecretStore store;
        store.running = c.running;
        store.refusesWrites = c.refuses;
        Keeper k(c.haveStore ? &store : nullptr);
        // The key is passed in by the caller; stow builds the reference from it unless the key is
        // already taken, as a later test shows.
        const std::string field = k.keeper.stow("nalvo:proxy:h:1080:u", "hunter2");
        if (c.referenced) {
            EXPECT_EQ(field, "<secret store: nalvo:proxy:h:1080:u>") << c.name;
            EXPECT_EQ(store.secrets["nalvo:proxy:h:1080:u"], "hunter2") << c.name;
        } else {
            EXPECT_EQ(field, "hunter2") << c.name;
            EXPECT_TRUE(store.secrets.empty()) << c.name;
        }
        // Only a store that is there and says no is worth a word.
        EXPECT_EQ(k.notices.size(), c.refuses ? 1u : 0u) << c.name;
        // Nothing to keep, or kept already: left as it is.
        EXPECT_EQ(k.keeper.stow("k", ""), "") << c.name;
        // A field that is already a reference is returned as it stands, even by a keeper with no
        // store.
        EXPECT_EQ(k.keeper.stow("k", kReference), kReference) << c.name;
    }
}

TEST(PasswordKeeper, RevealsReferencesAndSaysWhyOneCantBeRead) {
    FakeSecretStore store;
    store.secrets["nalvo:server:irc.example.net:6667:password"] = "hunter2";
    Keeper k(&store);
    // Plain text comes back unchanged. The second argument only names the secret in notices, so
    // "x" is enough wherever no notice is expected.
    EXPECT_EQ(k.keeper.reveal("plain one", "x"), "plain one");
    EXPECT_EQ(k.keeper.reveal(kReference, "x"), "hunter2");
    // A reconnect asks the store nothing more.
    store.locked = true;
    EXPECT_EQ(k.keeper.reveal(kReference, "x"), "hunter2");
    // One read in total: the second reveal came from the keeper's memory, even though the store
    // was now locked.
    EXPECT_EQ(store.reads, 1);
    EXPECT_TRUE(k.notices.empty());

    struct Case {
        const char* name;
        bool running;
        bool locked;
        const char* key;
        const char* notice;
    };
    for (const Case& c :
         {Case{"refused", true, true, "nalvo:server:irc.example.net:6667:password",
               "Can't read the server password of irc.example.net from the secret store (the "
               "user refused access); it is left empty."},
          Case{"gone", false, false, "nalvo:server:irc.example.net:6667:password",
               "Can't read the server password of irc.example.net from the secret store (no "
               "secret store is running); it is left empty."},
          Case{"missing", true, false, "nalvo:other",
               "Can't read the server password of irc.example.net from the secret store (no "
               "such secret); it is left empty."}}) {
        // Each case copies the store that holds the secret and builds a fresh keeper for it, so no
        // value remembered from an earlier reveal can answer.
        FakeSecretStore other = store;
        other.running = c.running;
        other.locked = c.locked;
        Keeper fresh(&other);
        EXPECT_EQ(
            fresh.keeper.reveal(secretReference(c.key), "the server password of irc.example.net"),
            "")
            << c.name;
        EXPECT_EQ(fresh.notices, std::vector<std::string>{c.notice}) << c.name;
    }
    // Without a store a reference cannot be read: the result is empty and exactly one notice is
    // given.
    Keeper none;
    EXPECT_EQ(none.keeper.reveal(kReference, "the proxy password"), "");
    EXPECT_EQ(none.notices.size(), 1u);
}

// retyped(field, typed) returns what the file keeps. The store is written only when a referenced
// field gets a new, non-empty password that the store accepts.
TEST(PasswordKeeper, RetypedPasswordsKeepTheirReferenceAndKey) {
    const std::string key = "nalvo:server:irc.example.net:6667:password";
    struct Case {
        const char* name;
        std::string field;
        const char* typed;
        bool refuses;
        std::string kept;    // what the file keeps afterwards
        std::string secret;  // what the store keeps afterwards
    };
    for (const Case& c :
         {Case{"plain, changed", "old", "new", false, "new", "hunter2"},
          // A stored password is shown as an empty field: leaving it so changes nothing.
          Case{"stored, left empty", kReference, "", false, kReference, "hunter2"},
          Case{"stored, new one", kReference, "swordfish", false, kReference, "swordfish"},
          Case{"stored, new one refused", kReference, "swordfish", true, "swordfish", "hunter2"}}) {
        FakeSecretStore store;
        store.secrets[key] = "hunter2";
        store.refusesWrites = c.refuses;
        Keeper k(&store);
        EXPECT_EQ(k.keeper.retyped(c.field, c.typed), c.kept) << c.name;
        EXPECT_EQ(store.secrets[key], c.secret) << c.name;
    }
    // The new password is what the next connection sends, without asking the store again.
    FakeSecretStore store;
    Keeper k(&store);
    k.keeper.retyped(kReference, "swordfish");
    EXPECT_EQ(k.keeper.reveal(kReference, "x"), "swordfish");
    // Zero reads: reveal returned the value that retyped remembered.
    EXPECT_EQ(store.reads, 0);
}

// Two program folders may name the same server: a secret under the wanted key that is not
// this folder's own is left alone and the password goes under the next free number. A key the
// folder's files refer to is its own and is written over.
TEST(PasswordKeeper, LeavesAnotherFoldersSecretUnderTheSameKeyAlone) {
    const std::string key = "nalvo:server:irc.example.net:6667:password";
    FakeSecretStore store;
    store.secrets = {{key, "theirs"}, {key + ":2", "theirs too"}};
    Keeper k(&store);
    // This keeper has claimed neither key, so both count as another folder's; the numbering goes
    // past ":2" to ":3".
    EXPECT_EQ(k.keeper.stow(key, "mine"), secretReference(key + ":3"));
    EXPECT_EQ(store.secrets[key], "theirs");
    EXPECT_EQ(store.secrets[key + ":2"], "theirs too");
    EXPECT_EQ(store.secrets[key + ":3"], "mine");
    // A key this keeper wrote itself counts as its own, so the new password goes under the same
    // ":3" key.
    EXPECT_EQ(k.keeper.stow(key + ":3", "mine, changed"), secretReference(key + ":3"));

    Keeper owner(&store);
    // Claiming the bare key makes it this keeper's own, so stow writes over "theirs" instead of
    // taking a new number.
    owner.keeper.claim({key});
    EXPECT_EQ(owner.keeper.stow(key, "new"), secretReference(key));
    EXPECT_EQ(store.secrets[key], "new");
}

// Builds a two-entry server list in which both entries name the same host and port and differ only
// in their password fields. The first entry also holds a SASL password for the account alice.
std::string serverFile(const std::string& hub, const std::string& second, const std::string& sasl) {
    return "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
           "6667\x01" +
           hub + "\x01Net\x01\x01saslmech=PLAIN\x01saslaccount=alice\x01saslpassword=" + sasl +
           "\n"
           "\t\t\t$\x01\n"
           "\t\tBouncer\n\t\t\t%irc.example.net\x01"
           "6667\x01" +
           second +
           "\x01Net\x01\n"
           "\t\t\t$\x01\n";
}

// The second entry with the same host and port gets ":2", and the SASL password is keyed by its
// account name, not numbered.
TEST(ServerPasswords, PlainPasswordsMoveToTheStoreUnderKeysOfTheirOwn) {
    FakeSecretStore store;
    Keeper k(&store);
    ServerTree tree;
    tree.loadText(serverFile("hunter2", "bouncer/net:pw", "sesame"));
    stowAllServerPasswords(tree, k.keeper);
    // Two entries of one bouncer keep two passwords; the SASL one is the account's.
    EXPECT_EQ(tree.saveText(),
              serverFile("<secret store: nalvo:server:irc.example.net:6667:password>",
                         "<secret store: nalvo:server:irc.example.net:6667:password:2>",
                         "<secret store: nalvo:server:irc.example.net:6667:sasl:alice>"));
    EXPECT_EQ(store.secrets, (std::map<std::string, std::string>{
                                 {"nalvo:server:irc.example.net:6667:password", "hunter2"},
                                 {"nalvo:server:irc.example.net:6667:password:2", "bouncer/net:pw"},
                                 {"nalvo:server:irc.example.net:6667:sasl:alice", "sesame"}}));

    // Stowing again changes nothing; a server's own reference does not count as taken.
    const std::string stowed = tree.saveText();
    // The fields are references now, so the second run stores nothing new and the store still
    // holds three secrets.
    stowAllServerPasswords(tree, k.keeper);
    EXPECT_EQ(tree.saveText(), stowed);
    EXPECT_EQ(store.secrets.size(), 3u);
}

TEST(ServerPasswords, WithoutAStoreThatTakesThemTheFileStaysAsItWas) {
    for (const bool running : {false, true}) {
        FakeSecretStore store;
        store.running = running;
        // The store refuses writes whether or not it is running, so every password has to stay in
        // the file as plain text.
        store.refusesWrites = true;
        Keeper k(&store);
        ServerTree tree;
        const std::string old = serverFile("hunter2", "bouncer/net:pw", "sesame");
        tree.loadText(old);
        // An old file reads as it always did.
        EXPECT_EQ(tree.record(*tree.root().children[0]->children[0]).password, "hunter2");
        stowAllServerPasswords(tree, k.keeper);
        EXPECT_EQ(tree.saveText(), old) << running;
        EXPECT_TRUE(store.secrets.empty());
    }
}

TEST(ServerPasswords, TheProxyPasswordMovesLikewise) {
    FakeSecretStore store;
    Keeper k(&store);
    Settings::Connection connection;
    connection.proxyHost = "127.0.0.1";
    connection.proxyUser = "me";
    connection.proxyPassword = "pw";
    // The key is built from the host, a port of 1080 and the user; 1080 appears even though this
    // setting names no port.
    stowProxyPassword(connection, k.keeper);
    EXPECT_EQ(connection.proxyPassword, "<secret store: nalvo:proxy:127.0.0.1:1080:me>");
    EXPECT_EQ(store.secrets["nalvo:proxy:127.0.0.1:1080:me"], "pw");
}

}  // namespace
}  // namespace nalvo
