#include "core/net/ident_responder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/chat/status_line.h"
#include "core/common/text.h"
#include "core/net/raw_console.h"
#include "core/settings/settings.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

/// Two networks whose connections may wait for their server's ident query: network 0 on local
/// port 50000 to a server's 6667, network 1 on 50001 to 6697.
class IdentResponderTest : public ::testing::Test {
  protected:
    IdentResponderTest() {
        settings.user.identd = "alpha";
        for (RawConsole& console : raw)
            console.setShowRawData(true);
    }

    void open(NetworkId network) {
        ident.open({.network = network, .ports = kPorts[network], .raw = &raw[network]});
    }
    /// A peer connects to port 113 and sends one query; what it got back.
    std::string ask(const std::string& query) {
        test::FakeListener* listener = sockets.lastListener();
        if (!listener || !listener->isListening()) return "no listener";
        for (RawConsole& console : raw)
            console.clearView();
        listener->acceptPeer("192.0.2.7", 40113);
        const std::size_t peer = sockets.streamCount() - 1;
        sockets.stream(peer)->feed(query + "\r\n");
        return sockets.writtenBy(peer);
    }
    Strings shown(NetworkId network) const {
        Strings lines;
        for (const RawViewLine& line : raw[network].view())
            lines.push_back((line.sent ? "> " : "< ") + line.text);
        return lines;
    }
    Strings waiting() const {
        Strings out;
        for (NetworkId network : {0u, 1u})
            if (ident.isWaiting(network)) out.push_back(std::to_string(network));
        return out;
    }

    static constexpr PortPair kPorts[] = {{.local = 50000, .remote = 6667},
                                          {.local = 50001, .remote = 6697}};
    test::FakeTime clock;
    test::FakeSocketFactory sockets;
    StatusLine status;
    Settings settings = defaultSettings("/nonexistent");
    RawConsole raw[2] = {{clock, status, "/nonexistent"}, {clock, status, "/nonexistent"}};
    IdentResponder ident{{.sockets = sockets, .status = status, .settings = settings}};
};

// Each row: the networks that start waiting (in order), the teardowns that follow, then the
// queries with the answer each gets and the network whose raw console shows the exchange.
TEST_F(IdentResponderTest, AQueryIsAnsweredForTheNetworkWhosePortsItNames) {
    struct Ask {
        std::string query;
        std::string answer;
        int shownOn;
    };
    const struct {
        const char* name;
        std::vector<NetworkId> open;
        std::vector<NetworkId> teardown;
        std::vector<Ask> asks;
        Strings waitingAfter;
    } cases[] = {
        {"both answered, first network first",
         {0, 1},
         {},
         {{"50000 , 6667", "50000 , 6667: USERID : UNIX : alpha", 0},
          {"50001,6697", "50001,6697: USERID : UNIX : alpha", 1}},
         {}},
        {"both answered, second network first",
         {0, 1},
         {},
         {{"50001 , 6697", "50001 , 6697: USERID : UNIX : alpha", 1},
          {"50000 , 6667", "50000 , 6667: USERID : UNIX : alpha", 0}},
         {}},
        {"a teardown leaves the port to the network still waiting",
         {0, 1},
         {0},
         {{"50001 , 6697", "50001 , 6697: USERID : UNIX : alpha", 1}},
         {}},
        {"with one network waiting any query is its own (ports rewritten on the way)",
         {0},
         {},
         {{"113 , 9999", "113 , 9999: USERID : UNIX : alpha", 0}},
         {}},
        {"with two waiting an unknown pair is no one's; both go on waiting",
         {1, 0},
         {},
         {{"113 , 9999", "113 , 9999 : ERROR : NO-USER", 1},
          {"6667 , 50000", "6667 , 50000 : ERROR : NO-USER", 1},
          {" 50000 ,  6667 ", "50000 ,  6667: USERID : UNIX : alpha", 0}},
         {"1"}},
        {"with two waiting a query without two ports is refused",
         {0, 1},
         {},
         {{"hello", "hello : ERROR : INVALID-PORT", 0},
          {"50000 , 70000", "50000 , 70000 : ERROR : INVALID-PORT", 0}},
         {"0", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const NetworkId network : c.open)
            open(network);
        for (const NetworkId network : c.teardown)
            ident.close(network);
        for (const Ask& a : c.asks) {
            SCOPED_TRACE(a.query);
            EXPECT_EQ(ask(a.query), a.answer + "\r\n");
            for (const NetworkId network : {0u, 1u})
                EXPECT_EQ(shown(network),
                          static_cast<int>(network) == a.shownOn
                              ? (Strings{"< " + std::string(trimBlanks(a.query)), "> " + a.answer})
                              : Strings{});
        }
        EXPECT_EQ(waiting(), c.waitingAfter);
        EXPECT_EQ(ident.isListening(), !c.waitingAfter.empty());
        ident.close(0);
        ident.close(1);
        EXPECT_FALSE(ident.isListening());
    }
}

// Both servers connect before either asks: each connection is answered, and the port closes
// with the last answer.
TEST_F(IdentResponderTest, ServersOfTwoNetworksMayAskAtTheSameTime) {
    open(0);
    open(1);
    test::FakeListener* listener = sockets.lastListener();
    test::FakeStreamSocket* first = listener->acceptPeer("192.0.2.7", 40113);
    test::FakeStreamSocket* second = listener->acceptPeer("198.51.100.9", 40114);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->feed("50001 , 6697\r\n");
    EXPECT_FALSE(sockets.holds(second));
    ASSERT_TRUE(sockets.holds(first)) << "still waits for its query";
    first->feed("50000 , 6667\r\n");
    EXPECT_EQ(sockets.takeWrittenBy(first), "50000 , 6667: USERID : UNIX : alpha\r\n");
    EXPECT_EQ(sockets.takeWrittenBy(second), "50001 , 6697: USERID : UNIX : alpha\r\n");
    EXPECT_EQ(sockets.lastListener(), nullptr);

    // One connection per waiting network: a third replaces the oldest that has not asked.
    open(0);
    open(1);
    listener = sockets.lastListener();
    first = listener->acceptPeer();
    second = listener->acceptPeer();
    listener->acceptPeer();
    EXPECT_FALSE(sockets.holds(first));
    EXPECT_TRUE(sockets.holds(second));
}

// Logins at the same moment share one attempt at the port and one notice; the next login
// after all of them tries again.
TEST_F(IdentResponderTest, ARefusedPortIsToldOfOncePerRoundOfLogins) {
    sockets.refuseListen(IdentResponder::kPort, EACCES);
    const auto notices = [this] {
        int count = 0;
        for (const std::string& notice : status.notices())
            if (notice.starts_with("Ident Server not started")) ++count;
        return count;
    };
    open(0);
    open(1);
    EXPECT_EQ(notices(), 1);
    ident.close(0);
    open(0);  // a reconnect while the other still waits
    EXPECT_EQ(notices(), 1);
    EXPECT_FALSE(ident.isListening());
    ident.close(0);
    ident.close(1);
    open(1);
    EXPECT_EQ(notices(), 2);
}

}  // namespace
}  // namespace nalvo
