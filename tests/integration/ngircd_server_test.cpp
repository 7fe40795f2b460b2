#include <gtest/gtest.h>

#include <QTcpSocket>

#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

// The fixture that later protocol tests rely on: a plain client can log in and read the MOTD.
TEST(NgircdServer, StartsOnAFreePortAndWelcomesAClient) {
    NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("NICK probe\r\nUSER probe 0 * :Probe\r\n");
    QByteArray seen;
    while (!seen.contains(" 376 ") && client.waitForReadyRead(5000))
        seen += client.readAll();
    EXPECT_TRUE(seen.contains(":irc.nalvo.test 001 probe")) << seen.toStdString();
    EXPECT_TRUE(seen.contains(" 376 probe")) << seen.toStdString();
}

}  // namespace
}  // namespace nalvo::test
