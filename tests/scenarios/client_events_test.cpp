#include <fstream>

#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using ClientEventsTest = ClientScenario;

TEST_F(ClientEventsTest, ConnectionEventsPlayTheirLinkedSounds) {
    const std::string sound = (folder() / "Bye.wav").string();
    std::ofstream(sound) << "RIFF";
    client->eventSounds().linkSound(1, sound);
    client->eventSounds().setEnabled(1, true);
    feed("ERROR :Closing Link: alpha (Quit)");  // "You Disconnecting from Server"
    ASSERT_FALSE(fakes.sound.wave.played.empty());
    EXPECT_EQ(fakes.sound.wave.played.back(), sound);
}

}  // namespace
}  // namespace nalvo::test

namespace nalvo::test {
namespace {

TEST_F(ClientEventsTest, SoundLinkAsksItsOwnerInTheChannelOrPrivately) {
    Tpickeritem& channel = client->conversations().openchannel("#nalvo");
    client->links().requestSound(channel.id(), "bob", "beep.wav");
    EXPECT_EQ(server->takeWritten(), "PRIVMSG #nalvo :!bob beep.wav\r\n");
    EXPECT_EQ(lastLine(channel), "- Requesting beep.wav from bob.");

    client->settings().sound.privateRequests = true;
    client->links().requestSound(channel.id(), "bob", "beep.wav");
    EXPECT_EQ(server->takeWritten(), "PRIVMSG bob :!bob beep.wav\r\n");
}

}  // namespace
}  // namespace nalvo::test
