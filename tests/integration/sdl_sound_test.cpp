/*
 * Plays a generated wave file and a generated MIDI file through SdlSoundOutput on SDL's disk audio
 * driver, then checks that both play at once, both stop, and samples reach the output file. A
 * second test checks that missing or malformed files fail to open. The fixture points SDL at a
 * file in a temporary folder in SetUp, which runs before each test body creates its
 * SdlSoundOutput.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "integration/sound_samples.h"
#include "qt/sdl_sound_output.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

using test::writeMidi;
using test::writeWave;

class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The disk driver writes what would reach the speakers into a file we can inspect.
        qputenv("SDL_AUDIODRIVER", "disk");
        // Set in SetUp, before the test body builds SdlSoundOutput, so the device SDL opens later
        // writes into out.raw.
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(m_output.string()));
    }
    test::TempFolder m_temp;
    // Members are initialised in declaration order, so m_temp must come first: m_dir and m_output
    // are built from its path.
    fs::path m_dir = m_temp.path();
    fs::path m_output = m_dir / "out.raw";
};

TEST_F(SdlSoundTest, WaveAndMidiReallyPlayAndStop) {
    SdlSoundOutput sound;
    ASSERT_TRUE(sound.ensureDevice()) << "no SDL audio device";
    writeWave(m_dir / "ding.wav");
    writeMidi(m_dir / "tune.mid");

    SoundPlayer& wave = sound.wavePlayer();
    ASSERT_TRUE(wave.open((m_dir / "ding.wav").string()));
    ASSERT_TRUE(wave.play());
    EXPECT_TRUE(wave.isPlaying());

    SoundPlayer& midi = sound.midiPlayer();
    ASSERT_TRUE(midi.open((m_dir / "tune.mid").string()));
    ASSERT_TRUE(midi.play());
    EXPECT_TRUE(midi.isPlaying());
    EXPECT_TRUE(wave.isPlaying()) << "MIDI must not cut off the wave player";

    // Let the mixer produce samples for a moment, then check some reached the device.
    QThread::msleep(300);
    wave.stop();
    midi.stop();
    EXPECT_FALSE(wave.isPlaying());
    EXPECT_FALSE(midi.isPlaying());
    EXPECT_GT(fs::file_size(m_output), 0u);
}

TEST_F(SdlSoundTest, MissingOrBrokenFilesDoNotOpen) {
    SdlSoundOutput sound;
    ASSERT_TRUE(sound.ensureDevice());
    std::ofstream(m_dir / "junk.wav") << "not a wave";
    EXPECT_FALSE(sound.wavePlayer().open((m_dir / "none.wav").string()));
    EXPECT_FALSE(sound.wavePlayer().open((m_dir / "junk.wav").string()));
    // With both opens refused, play() has nothing loaded to start and is expected to fail.
    EXPECT_FALSE(sound.wavePlayer().play());
    EXPECT_FALSE(sound.midiPlayer().open((m_dir / "none.mid").string()));
}

}  // namespace
}  // namespace nalvo
