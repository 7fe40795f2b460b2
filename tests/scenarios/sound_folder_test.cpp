#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/events/event_sounds.h"
#include "fakes/fake_sound.h"
#include "scenarios/message_fixture.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

// The default sound folder is one setting: the sound page sets it, and both another user's
// "!alpha file" request and the sounds other users send are looked up in the same folder, a
// relative one below the program folder.
class SoundFolderTest : public MessageTest {
  protected:
    SoundFolderTest() {
        std::filesystem::create_directories(folder / "Sounds");
        writeBytes(folder / "Sounds" / "Bell.WAV", "RIFF");
        writeBytes(folder / "Gong.wav", "RIFF");
        settings.sound.acceptRequests = true;
    }

    FakeSoundOutput output;
    EventSounds sounds{output, settings.sound, folder.path()};
};

TEST_F(SoundFolderTest, SoundPageAndRequestsShareTheFolder) {
    const std::string sub = (folder / "Sounds").string();
    const struct {
        const char* what;
        std::string stored;  // as the settings file holds it
        std::string chosen;  // a file picked with "Specify where your sound files are located"
        const char* request;
        std::string found;  // empty: nothing offered or played
    } cases[] = {
        {"chosen on the sound page", "", sub + "/any.wav", "bell.wav", sub + "/Bell.WAV"},
        {"stored relative to the program folder", "Sounds/", "", "BELL.wav", sub + "/Bell.WAV"},
        {"none set: the program folder", "", "", "gong.wav", (folder / "Gong.wav").string()},
        {"none set, file elsewhere", "", "", "bell.wav", ""},
        {"relative, file elsewhere", "Sounds", "", "gong.wav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings.sound.defaultSoundPath = c.stored;
        if (!c.chosen.empty()) sounds.setDefaultSoundFolder(c.chosen);
        messagePeers.calls.clear();
        output.wave.played.clear();

        in(":bob!b@h PRIVMSG alpha :!alpha " + std::string(c.request));
        sounds.playRequestedSound(c.request);  // a SOUND another user sent

        const std::filesystem::path found(c.found);
        const Strings offered = messagePeers.callsStarting("sendfile");
        if (c.found.empty()) {
            EXPECT_EQ(offered, Strings{});
            EXPECT_EQ(output.wave.played, Strings{});
            continue;
        }
        ASSERT_EQ(offered.size(), 1u);
        const std::string prefix = "sendfile bob " + found.filename().string() + " ";
        ASSERT_TRUE(offered[0].starts_with(prefix)) << offered[0];
        EXPECT_EQ(std::filesystem::canonical(offered[0].substr(prefix.size())),
                  std::filesystem::canonical(sounds.soundFolder()));
        EXPECT_EQ(output.wave.played, Strings{c.found});
    }
}

}  // namespace
}  // namespace nalvo::test
