#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "qt/sdl_sound_output.h"

namespace fs = std::filesystem;

namespace nalvo {
namespace {

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// Three seconds of a square wave, 8 kHz mono 16-bit.
void writeWave(const fs::path& path) {
    const std::uint32_t samples = 24000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    put32(out, 16000);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(out, (i / 9) % 2 ? 0x2000 : static_cast<std::uint16_t>(-0x2000));
}

// A one-track MIDI file holding one long middle C.
void writeMidi(const fs::path& path) {
    const unsigned char track[] = {0x00, 0x90, 0x3c, 0x60, 0x83, 0x60, 0x80,
                                   0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00};
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write("MTrk", 4);
    const unsigned char length[] = {0, 0, 0, sizeof track};
    out.write(reinterpret_cast<const char*>(length), 4);
    out.write(reinterpret_cast<const char*>(track), sizeof track);
}

class SdlSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / ("nalvo-sound-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
        // The disk driver writes what would reach the speakers into a file we can inspect.
        m_output = m_dir / "out.raw";
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QByteArray::fromStdString(m_output.string()));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    fs::path m_output;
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
    EXPECT_FALSE(sound.wavePlayer().play());
    EXPECT_FALSE(sound.midiPlayer().open((m_dir / "none.mid").string()));
}

}  // namespace
}  // namespace nalvo
