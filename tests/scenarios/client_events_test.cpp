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
