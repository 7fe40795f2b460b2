// The server connection cut, reset or trickled at every byte of a login: whatever byte the
// connection breaks at, the client is left disconnected with nothing of the half-done
// registration kept, and its reconnect logs in from scratch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/net/irc_connection.h"
#include "scenarios/client_scenario.h"
#include "scenarios/network_faults.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

/// What a login leaves: the lines the client sent, the status line and the capabilities.
struct LoginOutcome {
    Lines sent;
    std::string status;
    std::set<std::string, std::less<>> caps;
    bool loggedIn = false;
    bool operator==(const LoginOutcome&) const = default;
};

void PrintTo(const LoginOutcome& outcome, std::ostream* out) {
    *out << (outcome.loggedIn ? "logged in" : "not logged in") << ", status \"" << outcome.status
         << "\", sent:";
    for (const std::string& line : outcome.sent)
        *out << " [" << line << "]";
}

const std::string kPlainLogin =
    ":irc.example.net NOTICE * :*** Looking up your hostname\r\n"
    ":irc.example.net CAP * LS :multi-prefix server-time\r\n"
    ":irc.example.net CAP * ACK :multi-prefix server-time\r\n"
    ":irc.example.net 001 alpha :Welcome\r\n"
    ":irc.example.net 005 alpha NETWORK=Example NICKLEN=9 :are supported\r\n"
    ":irc.example.net 375 alpha :- MOTD\r\n"
    ":irc.example.net 376 alpha :End of MOTD\r\n";

const std::string kSaslLogin =
    ":irc.example.net CAP * LS * :multi-prefix sasl=PLAIN,EXTERNAL\r\n"
    ":irc.example.net CAP * LS :away-notify\r\n"
    ":irc.example.net CAP * ACK :multi-prefix sasl away-notify\r\n"
    "AUTHENTICATE +\r\n"
    ":irc.example.net 900 alpha alpha!al@h alpha :You are now logged in as alpha\r\n"
    ":irc.example.net 903 alpha :SASL authentication successful\r\n"
    ":irc.example.net 001 alpha :Welcome\r\n"
    ":irc.example.net 005 alpha NETWORK=Example :are supported\r\n"
    ":irc.example.net 376 alpha :End of MOTD\r\n";

class LoginFaults : public ClientScenario {
  protected:
    IrcConnection& connection() { return client->connection(); }

    /// Starts a new attempt on the test server with this SASL login, up to its lookup.
    void startAttempt(const SaslAccount& sasl) {
        connection().Disconnect();
        ServerRecord record;
        record.address = "irc.example.net";
        record.ports = "6667";
        record.sasl = sasl;
        connection().ConnectToSelectedServer(record, "Net - Hub");
    }
    /// A new login; returns the lines sent once connected.
    Lines connectAnew(const SaslAccount& sasl) {
        startAttempt(sasl);
        return acceptAttempt();
    }
    /// Answers the lookup of the attempt under way and accepts its connection.
    Lines acceptAttempt() {
        EXPECT_EQ(fakes.hostLookup.resolve("irc.example.net", "192.0.2.7"), 1);
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        return sentLines();
    }
    LoginOutcome outcome() {
        return {sentLines(), status(), connection().capabilities().enabledCaps(),
                connection().isLoggedIn()};
    }

    /// Nothing of the registration is left, and a reconnect is on its way.
    void expectSoundlyDown() {
        EXPECT_FALSE(connection().isConnected());
        EXPECT_FALSE(connection().isLoggedIn());
        EXPECT_FALSE(connection().awaitingNickname());
        EXPECT_TRUE(connection().capabilities().enabledCaps().empty());
        EXPECT_FALSE(connection().capabilities().negotiating());
        EXPECT_FALSE(connection().capabilities().behindBouncer());
        EXPECT_TRUE(connection().serverPrefix().empty());
        EXPECT_TRUE(connection().reconnectPending());
        EXPECT_TRUE(statusShows("Disconnected."));
    }
    /// Waits out the reconnect countdown and accepts the new attempt's connection.
    Lines reconnect() {
        for (int second = 0; second < 400 && !connection().lookupPending(); ++second)
            fakes.time.advanceSeconds(1);
        EXPECT_TRUE(connection().lookupPending());
        return acceptAttempt();
    }

    /// Breaks the login at every byte of transcript; each time the reconnect must log in as a
    /// first attempt does.
    void breakAtEveryByte(const std::string& transcript, const SaslAccount& sasl) {
        const Lines loginLines = connectAnew(sasl);
        server->feed(transcript);
        const LoginOutcome whole = outcome();
        ASSERT_TRUE(whole.loggedIn);

        connectAnew(sasl);
        server->trickle(transcript);
        EXPECT_EQ(outcome(), whole) << "fed a byte at a time";

        // The timers that run while a reconnect is awaited after a login that never began.
        connectAnew(sasl);
        server->closeFromPeer();
        const int idleTimers = fakes.time.activeTimers();
        for (const Fault fault : kFaults) {
            for (std::size_t at = 0; at < transcript.size(); ++at) {
                SCOPED_TRACE(faultAt(fault, at, transcript.size()));
                connectAnew(sasl);
                client->statusLine().clear();
                breakAfter(*server, transcript, at, fault);
                expectSoundlyDown();
                EXPECT_EQ(fakes.time.activeTimers(), idleTimers);
                EXPECT_EQ(reconnect(), loginLines);
                server->feed(transcript);
                EXPECT_EQ(outcome(), whole);
                if (HasFailure()) return;
            }
        }
        // A reset while the connection is being made is a failed attempt like any other.
        startAttempt(sasl);
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        fakes.sockets.lastStream()->resetFromPeer();
        EXPECT_FALSE(connection().isConnected());
        EXPECT_TRUE(connection().capabilities().enabledCaps().empty());
        EXPECT_TRUE(statusShows("Error 104 (Connection reset by peer) connecting"));
    }
};

TEST_F(LoginFaults, APlainLoginBrokenAtAnyByteLeavesNothingHalfRegistered) {
    breakAtEveryByte(kPlainLogin, {});
}

TEST_F(LoginFaults, ACapAndSaslLoginBrokenAtAnyByteLeavesNothingHalfRegistered) {
    breakAtEveryByte(kSaslLogin, {"PLAIN", "alpha", "secret", false});
}

// The reconnect after a broken login finishes what the login was for: the channel of the
// address the user opened, or the channels open when the connection dropped before.
TEST_F(LoginFaults, AReconnectAfterALoginBrokenAtAnyByteJoinsWhatTheLoginWasFor) {
    const auto fromAddress = [this] {
        connection().Disconnect();
        client->openIrcUrl(*parseIrcUrl("irc://irc.example.net/#chan"));
        acceptAttempt();
    };
    const auto afterADrop = [this] {
        connectAnew({});
        server->feed(kPlainLogin + ":alpha!al@home JOIN :#chan\r\n");
        server->closeFromPeer();
        reconnect();
    };
    for (const auto& [name, start] : {std::pair{"from an address", std::function(fromAddress)},
                                      std::pair{"after a drop", std::function(afterADrop)}}) {
        for (const Fault fault : kFaults) {
            for (std::size_t at = 0; at < kPlainLogin.size(); ++at) {
                SCOPED_TRACE(std::string(name) + ", " + faultAt(fault, at, kPlainLogin.size()));
                start();
                breakAfter(*server, kPlainLogin, at, fault);
                reconnect();
                server->feed(kPlainLogin);
                EXPECT_THAT(sentLines(), ::testing::Contains("JOIN #chan"));
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace nalvo::test
