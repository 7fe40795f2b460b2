#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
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

}  // namespace
}  // namespace nalvo::test
