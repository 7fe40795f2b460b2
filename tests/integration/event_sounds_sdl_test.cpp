#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/events/event_sounds.h"
#include "integration/sound_samples.h"
#include "qt/sdl_sound_output.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kYouJoining = 4;     // interrupts
constexpr std::size_t kUserJoining = 7;    // does not interrupt
constexpr std::size_t kUserLeaving = 8;    // does not interrupt
constexpr std::size_t kUserQuitting = 10;  // does not interrupt

// Event sounds played through the real SDL2_mixer output; SDL's disk driver writes what
// would reach the speakers into a file, so the test can see that samples were produced.
class EventSoundsSdlTest : public ::testing::Test {
  protected:
    EventSoundsSdlTest() {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(m_output.string()));
        writeWave(m_dir / "Ding.WAV");
        writeWave(m_dir / "Other.wav");
        writeMidi(m_dir / "Tune.MID");
    }
    // Waits until the device file holds a non-silent sample past `from`; the disk driver
    // writes in real time, so this takes a fraction of a second when something plays.
    bool soundReachedDeviceAfter(std::uintmax_t from) const {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            std::ifstream in(m_output, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(from));
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c != 0; })) return true;
            QThread::msleep(50);
        }
        return false;
    }
    std::uintmax_t deviceBytes() const {
        std::error_code ignored;
        return fs::file_size(m_output, ignored);
    }

    TempFolder m_temp;
    fs::path m_dir = m_temp.path();
    fs::path m_output = m_dir / "out.raw";
};

TEST_F(EventSoundsSdlTest, WaveAndMidiPlayAndBusyPlayerDropsNonInterruptingEvents) {
    SdlSoundOutput output;
    ASSERT_TRUE(output.ensureDevice()) << "no SDL audio device";
    Settings::Sound stored;
    stored.events[kYouJoining] = {true, (m_dir / "Other.wav").string()};
    stored.events[kUserJoining] = {true, (m_dir / "Ding.WAV").string()};
    stored.events[kUserLeaving] = {true, (m_dir / "Other.wav").string()};
    stored.events[kUserQuitting] = {true, (m_dir / "tune.mid").string()};  // stored lower-cased
    EventSounds sounds(output, stored, m_dir);
    sounds.load();

    // MIDI alone, through PlaySoundFile with a lower-cased name of the real "Tune.MID".
    ASSERT_TRUE(sounds.PlaySoundFile(true, (m_dir / "tune.mid").string()));
    EXPECT_TRUE(output.midiPlayer().isPlaying());
    EXPECT_TRUE(soundReachedDeviceAfter(0)) << "the MIDI file produced no samples";
    sounds.stopAllSounds();
    EXPECT_FALSE(output.midiPlayer().isPlaying());

    // A wave through the event it is linked to.
    const std::uintmax_t before = deviceBytes();
    ASSERT_TRUE(sounds.RaiseEventSound("a user is joining channel"));
    EXPECT_TRUE(output.wavePlayer().isPlaying());
    EXPECT_TRUE(soundReachedDeviceAfter(before)) << "the wave file produced no samples";

    // While the three-second wave plays, a non-interrupting wave event is dropped, a
    // non-interrupting MIDI event is not, and an interrupting one cuts in.
    EXPECT_FALSE(sounds.RaiseEventSound("a user is leaving channel"));
    EXPECT_TRUE(sounds.RaiseEventSound("a user is quitting irc"));
    EXPECT_TRUE(output.midiPlayer().isPlaying());
    EXPECT_TRUE(output.wavePlayer().isPlaying());
    EXPECT_TRUE(sounds.RaiseEventSound("you joining channel"));
    EXPECT_TRUE(output.wavePlayer().isPlaying());

    sounds.stopAllSounds();
    EXPECT_FALSE(output.wavePlayer().isPlaying());
    EXPECT_FALSE(output.midiPlayer().isPlaying());
    EXPECT_TRUE(sounds.RaiseEventSound("a user is leaving channel"));  // free again
    sounds.stopAllSounds();
}

}  // namespace
}  // namespace nalvo::test
