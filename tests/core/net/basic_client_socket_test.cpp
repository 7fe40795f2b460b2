/*
 * Drives TBasicClientSocket through fakes for sockets, host lookup and time, so connects, incoming
 * bytes, peer closes and clock ticks happen only when a test triggers them. Every callback appends
 * a short string to events, so each test checks the exact order of notifications. Reads arrive as
 * chunks of at most 255 bytes taken with ReceiveChunk. Close, time-outs, failures and a handler
 * destroying the socket are each checked for leftover callbacks and leftover timers.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/net/basic_client_socket.h"
#include "core/net/socket_errors.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"

namespace nalvo::test {
namespace {

// The pattern i*7 mod 256 gives 0 at i=0 and values above 127 (i=19 gives 133), so lost or
// reordered bytes show up as a mismatch.
std::string someBytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 256));  // NUL and high bytes included
    return bytes;
}

class ClientSocketTest : public ::testing::Test {
  protected:
    ClientSocketTest() { makeClient(); }

    // Rebuilds the client and attaches every handler again. The handlers reach the socket through
    // the client pointer, so they always act on the current instance. takeOnRead=false stands for
    // a handler that is told of data but does not take it.
    void makeClient() {
        client = std::make_unique<TBasicClientSocket>(sockets, lookup, timeouts);
        client->OnConnect = [this] { events.push_back("connect"); };
        client->OnRead = [this] {
            if (!takeOnRead) {
                events.push_back("read ignored");
                return;
            }
            const std::string chunk = client->ReceiveChunk();
            events.push_back("read " + std::to_string(chunk.size()));
            received += chunk;
        };
        client->OnDisconnect = [this] { events.push_back("disconnect"); };
        client->OnTimeOut = [this] {
            events.push_back("timeout at " + std::to_string(time.steadyMillis()));
        };
        client->OnConnectFailed = [this](const std::string& m) { events.push_back(m); };
        client->OnAsyncComplete = [this](const TAsyncHostInfo& info) {
            events.push_back("lookup " + std::to_string(info.error) + " '" + info.address + "'");
        };
    }

    // Connect only starts the attempt. The returned fake stream stays pending until the test
    // accepts or fails it.
    FakeStreamSocket* connect(int timeOut = 60) {
        client->setAddress("192.0.2.7");
        client->setPort("6667");
        client->setTimeOut(timeOut);
        client->Connect();
        return sockets.lastStream();
    }

    // Events are cleared after the accept, so a test sees only what happens after "connect".
    FakeStreamSocket* connected() {
        FakeStreamSocket* stream = connect();
        stream->acceptConnection();
        events.clear();
        return stream;
    }

    // time is declared before timeouts, which is built from it. client comes after sockets, lookup
    // and timeouts, so it is destroyed before the fakes it uses.
    FakeTime time;
    FakeSocketFactory sockets;
    FakeHostLookup lookup;
    SocketTimeouts timeouts{time};
    std::unique_ptr<TBasicClientSocket> client;
    std::vector<std::string> events;
    std::string received;
    bool takeOnRead = true;
};

using Events = std::vector<std::string>;

// 600 bytes split as 255 + 255 + 90, and in both orders "connect" comes before the first read.
TEST_F(ClientSocketTest, BytesReachOnReadInChunksOf255InOrderAfterOnConnect) {
    // Bytes that are already waiting when the connect completes come after OnConnect too.
    for (bool beforeConnect : {false, true}) {
        SCOPED_TRACE(beforeConnect ? "bytes before connect" : "bytes after connect");
        events.clear();
        received.clear();
        // Releases the previous iteration's connection; on the first pass nothing is open.
        client->Close();
        FakeStreamSocket* stream = connect();
        const std::string bytes = someBytes(600);
        if (beforeConnect) stream->feed(bytes);
        stream->acceptConnection();
        if (!beforeConnect) stream->feed(bytes);
        EXPECT_EQ(events, (Events{"connect", "read 255", "read 255", "read 90"}));
        EXPECT_EQ(received, bytes);
    }
}

// After the 3 unread bytes, OnRead is not repeated until "def" arrives, and then one chunk of 6
// holds both.
TEST_F(ClientSocketTest, HandlerThatTakesNothingIsAskedAgainOnlyWhenMoreArrives) {
    FakeStreamSocket* stream = connected();
    takeOnRead = false;
    stream->feed("abc");
    EXPECT_EQ(events, (Events{"read ignored"}));
    takeOnRead = true;
    stream->feed("def");
    EXPECT_EQ(events, (Events{"read ignored", "read 6"}));
    EXPECT_EQ(received, "abcdef");
}

// Close first hands over the 300 pending bytes as 255 + 45, then releases the stream with no
// "disconnect".
TEST_F(ClientSocketTest, CloseDeliversUnreadBytesThenClosesWithoutOnDisconnect) {
    FakeStreamSocket* stream = connected();
    takeOnRead = false;
    stream->feed(someBytes(300));
    takeOnRead = true;
    events.clear();
    client->Close();
    EXPECT_EQ(events, (Events{"read 255", "read 45"}));
    EXPECT_EQ(received, someBytes(300));
    EXPECT_EQ(sockets.lastStream(), nullptr);  // released
    EXPECT_FALSE(client->isConnected());
}

// Only the first call closes, and the later chunks must still arrive so that all 600 bytes are
// received.
TEST_F(ClientSocketTest, CloseFromInsideOnReadStillDeliversTheRestInOrder) {
    FakeStreamSocket* stream = connected();
    bool closed = false;
    client->OnRead = [&] {
        received += client->ReceiveChunk();
        if (!closed) {
            closed = true;
            client->Close();  // as a handler does on the server's ERROR line
        }
    };
    stream->feed(someBytes(600));
    EXPECT_EQ(received, someBytes(600));
    EXPECT_FALSE(client->isConnected());
}

// Closing with no connection creates no stream. Closing a pending attempt leaves nothing to fire
// even after 120 seconds, and no timers remain.
TEST_F(ClientSocketTest, CloseWithoutAConnectionDoesNothing) {
    client->Close();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(sockets.streamCount(), 0u);

    // A pending attempt is abandoned: its late outcome and its time-out never arrive.
    connect();
    client->Close();
    EXPECT_EQ(sockets.lastStream(), nullptr);
    time.advanceSeconds(120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(time.activeTimers(), 0);
}

// The 5 waiting bytes come before "disconnect", which fires once, and a later Close adds nothing.
TEST_F(ClientSocketTest, PeerCloseDeliversTheLastBytesThenOnDisconnectOnce) {
    FakeStreamSocket* stream = connected();
    takeOnRead = false;
    stream->feed("bye\r\n");
    takeOnRead = true;
    events.clear();
    stream->closeFromPeer();
    EXPECT_EQ(events, (Events{"read 5", "disconnect"}));
    EXPECT_FALSE(client->isConnected());
    client->Close();  // the handler's usual teardown: nothing more happens
    EXPECT_EQ(events.size(), 2u);
}

// The fake clock carries over between cases, so times are measured from start. A time-out of 60
// with no connect fires at start+60000. Connecting at second 30 prevents it. A time-out of 0 never
// fires, and -5 is stored as 0.
TEST_F(ClientSocketTest, TimeOutCountsWholeSecondsFromConnect) {
    struct Case {
        int timeOut;
        int connectAtSecond;  // -1: the attempt never completes
        const char* expected;
    };
    const Case cases[] = {
        {60, -1, "timeout at 60000"},
        {60, 30, ""},
        {0, -1, ""},
        {-5, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("TimeOut " + std::to_string(c.timeOut));
        client->Close();
        events.clear();
        const std::int64_t start = time.steadyMillis();
        FakeStreamSocket* stream = connect(c.timeOut);
        EXPECT_EQ(client->timeOut(), c.timeOut < 0 ? 0 : c.timeOut);
        if (c.connectAtSecond >= 0) {
            time.advanceSeconds(c.connectAtSecond);
            stream->acceptConnection();
            events.clear();
        }
        // Moving to 59000 ms after start checks that nothing fires a second early. The 1000-second
        // jump then shows at most one report.
        time.advance(59'000 - (time.steadyMillis() - start));
        EXPECT_TRUE(events.empty());
        time.advanceSeconds(1000);
        const std::string expected =
            *c.expected ? "timeout at " + std::to_string(start + 60'000) : std::string();
        EXPECT_EQ(events, expected.empty() ? Events{} : Events{expected});
        EXPECT_EQ(time.activeTimers(), 0);  // the tick stops when nobody waits
    }
}

// After the time-out the attempt is still connecting and the stream is not closed by the client;
// only Close ends it.
TEST_F(ClientSocketTest, TimeOutLeavesTheAttemptOpenForTheHandlerToClose) {
    FakeStreamSocket* stream = connect(5);
    time.advanceSeconds(5);
    ASSERT_EQ(events, (Events{"timeout at 5000"}));
    EXPECT_TRUE(client->isConnecting());
    EXPECT_FALSE(stream->closedByClient());
    client->Close();
    EXPECT_FALSE(client->isConnecting());
}

// The failure text carries the errno number and its strerror text. Afterward SendBytes returns 0,
// no time-out fires, and a new Connect on the same object still works.
TEST_F(ClientSocketTest, RefusedConnectIsAFailureWithTheErrnoTextNeverAConnect) {
    FakeStreamSocket* stream = connect();
    stream->failConnection(ECONNREFUSED);
    EXPECT_EQ(events, (Events{"Error 111 (Connection refused) connecting"}));
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(client->SendBytes("NICK alpha\r\n"), 0u);
    time.advanceSeconds(120);
    EXPECT_EQ(events.size(), 1u);  // no time-out after the failure

    connect()->acceptConnection();  // the socket can be used again
    EXPECT_EQ(events.back(), "connect");
}

// Every bad address or port throws from Connect itself, and no stream is created. Only a four-part
// dotted numeric address is accepted, so a host name, an octet of 256, three parts or a trailing
// dot all give EADDRNOTAVAIL. A port of 0, over 65535, with non-digits or empty gives EINVAL. An
// empty address has its own message.
TEST_F(ClientSocketTest, UnusableAddressOrPortIsRaisedToTheCaller) {
    struct Case {
        const char* address;
        const char* port;
        const char* message;
    };
    const Case cases[] = {
        {"irc.example.net", "6667", "Error 99 (Cannot assign requested address) connecting"},
        {"192.0.2.256", "6667", "Error 99 (Cannot assign requested address) connecting"},
        {"192.0.2", "6667", "Error 99 (Cannot assign requested address) connecting"},
        {"192.0.2.7.", "6667", "Error 99 (Cannot assign requested address) connecting"},
        {"", "6667", "No address specified"},
        {"192.0.2.7", "0", "Error 22 (Invalid argument) connecting"},
        {"192.0.2.7", "65536", "Error 22 (Invalid argument) connecting"},
        {"192.0.2.7", "66a", "Error 22 (Invalid argument) connecting"},
        {"192.0.2.7", "", "Error 22 (Invalid argument) connecting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + ":" + c.port);
        client->setAddress(c.address);
        client->setPort(c.port);
        try {
            client->Connect();
            ADD_FAILURE() << "no error raised";
        } catch (const SocketException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_FALSE(client->isConnecting());
    }
    EXPECT_EQ(sockets.streamCount(), 0u);
}

// SendBytes returns 0 both before Connect and while the attempt is pending. Once connected, all
// 512 bytes of the line reach the stream.
TEST_F(ClientSocketTest, SendBytesNeedsAConnectionAndHandsOverEveryByte) {
    EXPECT_EQ(client->SendBytes("NICK alpha\r\n"), 0u);
    FakeStreamSocket* stream = connect();
    EXPECT_EQ(client->SendBytes("NICK alpha\r\n"), 0u);
    stream->acceptConnection();
    const std::string line = std::string(510, 'x') + "\r\n";
    EXPECT_EQ(client->SendBytes(line), line.size());
    EXPECT_EQ(stream->takeWritten(), line);
    EXPECT_EQ(client->LocalAddress(), "127.0.0.1");
}

// For each event, the handler for that event resets the unique_ptr while it runs. Exactly one call
// must happen, the client must end up null, and no timer may survive. OnConnect is replaced only
// for Connect, so in the Read and Disconnect cases the fixture's handler runs first.
TEST_F(ClientSocketTest, HandlerMayDestroyTheSocketFromAnyEvent) {
    enum Event { Connect, Read, Disconnect, Failed, TimeOut };
    for (Event event : {Connect, Read, Disconnect, Failed, TimeOut}) {
        SCOPED_TRACE(event);
        makeClient();
        int calls = 0;
        auto destroy = [&] {
            ++calls;
            client.reset();
        };
        if (event == Connect) client->OnConnect = destroy;
        client->OnRead = [&] {
            if (event == Read) {
                client->ReceiveChunk();
                destroy();
            }
        };
        client->OnDisconnect = destroy;
        client->OnConnectFailed = [&](const std::string&) { destroy(); };
        client->OnTimeOut = destroy;
        FakeStreamSocket* stream = connect(3);
        if (event == Failed) stream->failConnection(ECONNREFUSED);
        if (event == TimeOut) time.advanceSeconds(3);
        if (event == Connect || event == Read || event == Disconnect) {
            stream->feed(someBytes(600));  // waits for the connect
            stream->acceptConnection();
        }
        if (event == Disconnect) stream->closeFromPeer();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(client, nullptr);
        EXPECT_EQ(time.activeTimers(), 0);
    }
}

// On success the error is 0 and the address is filled in. On failure the given code is reported
// with an empty address.
TEST_F(ClientSocketTest, LookupNameReportsTheAddressOrTheError) {
    client->LookupName("irc.example.net");
    lookup.resolve("irc.example.net", "192.0.2.7");
    client->LookupName("nonexistent.invalid");
    lookup.fail("nonexistent.invalid", 1);
    EXPECT_EQ(events, (Events{"lookup 0 '192.0.2.7'", "lookup 1 ''"}));
}

// Starting a second lookup cancels the first, and Close cancels the second, which makes two
// cancellations. Neither one reports completion.
TEST_F(ClientSocketTest, NewLookupOrCloseCancelsTheOutstandingOne) {
    client->LookupName("first.example");
    client->LookupName("second.example");
    EXPECT_FALSE(lookup.isPending("first.example"));
    client->Close();
    EXPECT_EQ(lookup.pendingCount(), 0u);
    EXPECT_EQ(lookup.cancelledCount(), 2);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace nalvo::test
