#include <gtest/gtest.h>

#include <algorithm>

#include "core/net/irc_url.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/socks5_proxy.h"

namespace nalvo::test {
namespace {

std::size_t noticesStartingWith(const LiveConnection& live, const std::string& start) {
    const auto& notices = live.status.notices();
    return static_cast<std::size_t>(std::count_if(notices.begin(), notices.end(),
                                                  [&](auto& n) { return n.rfind(start, 0) == 0; }));
}

bool waitForCall(LiveConnection& live, const std::string& part) {
    return spinUntil([&] {
        return std::any_of(live.peers.calls.begin(), live.peers.calls.end(),
                           [&](const std::string& call) { return call.find(part) != call.npos; });
    });
}

// The server goes down and comes back: the client counts down, comes back by itself and
// joins its two channels again, one of them with its key. Disconnect while it waits stops it.
// The countdown runs on a clock the test moves.
TEST(ConnectionResilienceOnNgircd, ComesBackAfterARestartAndRejoinsItsChannels) {
    NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveConnection live("127.0.0.1", std::to_string(server.port()), {"alpha", "beta"},
                        ConnectionTime::Stepped);
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    live.connection.SendLine("JOIN #open");
    live.connection.SendLine("JOIN #locked sekrit");
    ASSERT_TRUE(waitForCall(live, "JOIN :#locked"));
    live.peers.channels = {{"#open", ""}, {"#locked", ""}};

    server.stop();
    ASSERT_TRUE(spinUntil([&] { return live.connection.reconnectPending(); })) << live.statusDump();
    EXPECT_EQ(noticesStartingWith(live, "Reconnecting to 127.0.0.1 in "), 1u);
    ASSERT_TRUE(server.restart()) << server.error();

    // Someone else keeps #locked with a key by the time the client is back.
    RawIrcUser other;
    ASSERT_TRUE(other.logIn(server.port(), "keeper"));
    other.send("JOIN #locked");
    other.send("MODE #locked +k sekrit");
    ASSERT_TRUE(other.waitFor("MODE #locked +k"));
    live.steppedTime.advanceSeconds(ReconnectCountdown::kFirstDelaySeconds);
    ASSERT_TRUE(spinUntil([&] { return noticesStartingWith(live, "Ready.") == 2; }, 30000))
        << live.statusDump();
    EXPECT_TRUE(other.waitFor(":alpha!")) << other.received();
    EXPECT_NE(other.received().find("JOIN :#locked"), std::string::npos) << other.received();
    ASSERT_TRUE(waitForCall(live, "JOIN :#open"));
    EXPECT_TRUE(live.connection.isLoggedIn());

    // Down again; this time the user says stop while the client waits.
    server.stop();
    ASSERT_TRUE(spinUntil([&] { return live.connection.reconnectPending(); }));
    live.connection.Disconnect();
    EXPECT_FALSE(live.connection.reconnectPending());
    const std::size_t attempts = noticesStartingWith(live, "Attempting to Connect");
    // Longer than any countdown: an attempt would start in this call.
    live.steppedTime.advanceSeconds(2 * ReconnectCountdown::kLongestDelaySeconds);
    EXPECT_TRUE(live.connection.canConnect()) << live.statusDump();
    EXPECT_EQ(noticesStartingWith(live, "Attempting to Connect"), attempts) << live.statusDump();
}

// Forty lines in one go reach the other user whole and in order at the default pace, and the
// server keeps the client. The pace runs on a clock the test moves.
TEST(ConnectionResilienceOnNgircd, AFortyLinePasteArrivesWhole) {
    NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    LiveConnection live("127.0.0.1", std::to_string(server.port()), {"alpha", "beta"},
                        ConnectionTime::Stepped);
    live.settings.connection.queueIntervalMs = Settings::Connection{}.queueIntervalMs;
    RawIrcUser other;
    ASSERT_TRUE(other.logIn(server.port(), "reader"));
    other.send("JOIN #paste");
    ASSERT_TRUE(other.waitFor("JOIN :#paste"));
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    live.connection.SendLine("JOIN #paste");
    ASSERT_TRUE(other.waitFor(":alpha!"));
    live.steppedTime.advanceSeconds(10);  // quiet seconds fill the bucket again
    for (int i = 1; i <= 40; ++i)
        live.connection.SendLine("PRIVMSG #paste :pasted line " + std::to_string(i));
    EXPECT_GT(live.connection.queuedLines(), 0u);
    // Each interval of the queue lets the next line go, which reaches the other user.
    for (int i = 6; i <= 40; ++i) {
        live.steppedTime.advance(live.settings.connection.queueIntervalMs);
        ASSERT_TRUE(other.waitFor("pasted line " + std::to_string(i) + "\r\n")) << other.received();
    }
    EXPECT_EQ(live.connection.queuedLines(), 0u);
    for (int i = 1; i <= 40; ++i)
        EXPECT_NE(other.received().find("pasted line " + std::to_string(i) + "\r\n"),
                  std::string::npos)
            << i;
    EXPECT_TRUE(live.connection.isLoggedIn()) << live.statusDump();
}

// Through a SOCKS5 proxy with a user name and password: the proxy is asked for the server
// and the login completes over it.
TEST(ConnectionResilienceOnNgircd, ConnectsThroughASocks5Proxy) {
    NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    Socks5Proxy proxy("proxyuser", "proxypass");
    ASSERT_TRUE(proxy.ok());
    LiveConnection live("127.0.0.1", std::to_string(server.port()));
    live.settings.connection.proxyHost = "127.0.0.1";
    live.settings.connection.proxyPort = proxy.port();
    live.settings.connection.proxyUser = "proxyuser";
    live.settings.connection.proxyPassword = "proxypass";
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    EXPECT_EQ(proxy.targets(),
              (std::vector<std::string>{"127.0.0.1:" + std::to_string(server.port())}));
    EXPECT_EQ(proxy.users(), (std::vector<std::string>{"proxyuser"}));

    // A wrong password is refused by the proxy: the attempt fails, nothing connects.
    live.connection.Disconnect();
    live.settings.connection.proxyPassword = "wrong";
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(spinUntil([&] { return live.connection.canConnect(); })) << live.statusDump();
    EXPECT_EQ(proxy.targets().size(), 1u);
}

// A server that listens on ::1 only: reached from the server list and from an irc:// address
// with the literal in brackets.
TEST(ConnectionResilienceOnNgircd, ReachesAServerOnIpv6Loopback) {
    NgircdServer server("irc.nalvo.test", true, "::1");
    ASSERT_TRUE(server.ok()) << server.error();
    LiveConnection live("::1", std::to_string(server.port()));
    live.connection.ConnectToSelectedServer(live.server());
    ASSERT_TRUE(live.waitForStatus("Ready.")) << live.statusDump();
    EXPECT_TRUE(
        live.hasStatus("Attempting to Connect to ::1 on Port " + std::to_string(server.port())));
    live.connection.Disconnect();

    const auto url = parseIrcUrl("irc://[::1]:" + std::to_string(server.port()) + "/#six");
    ASSERT_TRUE(url);
    live.connection.connectToUrl(*url);
    ASSERT_TRUE(waitForCall(live, "JOIN :#six")) << live.statusDump();
}

}  // namespace
}  // namespace nalvo::test
