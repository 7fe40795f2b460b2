#include <gtest/gtest.h>

#include <QDBusConnection>
#include <memory>
#include <string>

#include "core/app/nalvo_client.h"
#include "dbus/keychain_secret_store.h"
#include "dbus/private_bus.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

std::string serverList() {
    return "SERVER LIST\n\tNet\n\t\tHub\n\t\t\t%irc.example.net\x01"
           "6667\x01hunter2\x01Net\x01\x01saslmech=PLAIN\x01saslaccount=alice\x01"
           "saslpassword=sesame\n\t\t\t$\x01\n";
}

// Where no secret service runs (a bus without one, or no bus at all), the desktop's store is
// not there: a whole client with it reads, uses and saves its plain passwords as it always did.
TEST(KeychainFallback, WithoutASecretServiceThePasswordsStayInTheFiles) {
    application();
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    for (const std::string& address :
         {bus.address.toStdString(), std::string("unix:path=/no/bus")}) {
        SCOPED_TRACE(address);
        KeychainSecretStore store(std::chrono::seconds(5), address);
        EXPECT_FALSE(store.available());

        TempFolder folder;
        writeBytes(folder / "nlvsrvs.txt", serverList());
        writeBytes(folder / "nalvo.ini",
                   "[CONNECTION]\nproxyhost=127.0.0.1\nproxyuser=me\nproxypassword=proxypw\n");
        FakePlatform fakes;
        fakes.platform.secrets = &store;
        NalvoClient client(fakes.platform, folder.path());
        client.startUp();
        EXPECT_FALSE(client.passwords().storeAvailable());
        ServerNode& hub = *client.serverTree().root().children[0]->children[0];
        client.connection().ConnectToSelectedServer(hub);
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        FakeStreamSocket* server = fakes.sockets.lastStream();
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->proxy().password, "proxypw");
        server->acceptConnection();
        EXPECT_NE(server->takeWritten().find("PASS hunter2\r\n"), std::string::npos);

        // The user edits the server; the program closes and saves.
        client.serverTree().setRecord(hub, client.serverTree().record(hub));
        client.shutDown();
        EXPECT_EQ(readBytes(folder / "nlvsrvs.txt"), serverList());
        EXPECT_NE(readBytes(folder / "nalvo.ini").find("proxypassword=proxypw\n"),
                  std::string::npos);
        for (const std::string& notice : client.statusLine().notices())
            EXPECT_EQ(notice.find("secret store"), std::string::npos) << notice;
    }
}

}  // namespace
}  // namespace nalvo::test
