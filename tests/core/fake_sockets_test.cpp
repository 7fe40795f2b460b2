#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_socket_factory.h"

namespace nalvo::test {
namespace {

TEST(FakeSockets, ListenerHandsAcceptedPeersToItsOwnerAndRefusesTakenPorts) {
    FakeSocketFactory sockets;
    sockets.refuseListen(113, EACCES);
    auto listener = sockets.createListener();
    SocketError error;
    EXPECT_FALSE(listener->listen("0.0.0.0", 113, error));
    EXPECT_EQ(error.code, EACCES);
    EXPECT_EQ(error.text, "Permission denied");

    std::vector<std::unique_ptr<StreamSocket>> accepted;
    listener->setAcceptHandler(
        [&](std::unique_ptr<StreamSocket> s) { accepted.push_back(std::move(s)); });
    ASSERT_TRUE(listener->listen("127.0.0.1", 0, error));
    EXPECT_EQ(listener->port(), 45000);
    FakeStreamSocket* peer = sockets.lastListener()->acceptPeer("192.0.2.9", 4321);
    ASSERT_NE(peer, nullptr);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0]->isConnected());
    EXPECT_EQ(accepted[0]->peerAddress(), "192.0.2.9");

    // The test talks through the peer; the owner reads and answers through the port.
    peer->feed("6667, 51234\r\n");
    EXPECT_EQ(accepted[0]->read(100), "6667, 51234\r\n");
    accepted[0]->write("answer\r\n");
    EXPECT_EQ(peer->takeWritten(), "answer\r\n");

    accepted.clear();  // a dropped peer is gone for the test too
    EXPECT_EQ(sockets.lastStream(), nullptr);
    listener->close();
    EXPECT_EQ(sockets.lastListener()->acceptPeer(), nullptr);
}

// The network faults the scenario tables break connections with.
TEST(FakeSockets, TrickleAndResetDeliverAsASlowOrBrokenLinkWould) {
    FakeSocketFactory sockets;
    std::unique_ptr<StreamSocket> stream = sockets.createStream();
    std::vector<std::string> events;
    StreamHandlers handlers;
    handlers.readable = [&] {
        events.push_back("read " + stream->read(1));  // leaves the rest unread
        if (stream->write("ack") == 0) events.push_back("write refused");
    };
    handlers.disconnected = [&] {
        events.push_back("disconnected, " + std::to_string(stream->bytesAvailable()) + " left");
    };
    handlers.failed = [&](const SocketError& error) { events.push_back(error.text); };
    stream->setHandlers(handlers);
    stream->connectTo("192.0.2.7", 6667);
    FakeStreamSocket& peer = *sockets.lastStream();
    peer.resetFromPeer();  // while connecting: a failed attempt
    peer.acceptConnection();
    peer.trickle("ab");
    peer.resetFromPeer("cd");
    EXPECT_EQ(events,
              (std::vector<std::string>{"Connection reset by peer", "read a", "read b", "read c",
                                        "write refused", "disconnected, 0 left"}));
    EXPECT_FALSE(stream->isConnected());

    // A stream the client releases in the middle of a trickle gets nothing more.
    int reads = 0;
    stream = sockets.createStream();
    StreamHandlers releasing;
    releasing.readable = [&] {
        ++reads;
        stream.reset();
    };
    stream->setHandlers(releasing);
    stream->connectTo("192.0.2.7", 6667);
    sockets.lastStream()->acceptConnection();
    sockets.lastStream()->trickle("xyz");
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace nalvo::test
