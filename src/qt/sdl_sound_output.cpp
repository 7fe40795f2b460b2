#include "qt/sdl_sound_output.h"

#include "qt/sdl_mixer_library.h"

#include <array>
#include <filesystem>

namespace nalvo {

namespace {
constexpr int kWaveChannel = 0;

// Soundfonts that Debian's General MIDI packages install, best first.
constexpr std::array<const char*, 3> kSoundFonts = {"/usr/share/sounds/sf2/default-GM.sf2",
                                                    "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                    "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

// Only reached once the device is open, which needs the libraries.
const SdlMixerLibrary& sdl() {
    return *SdlMixerLibrary::get();
}
}  // namespace

class SdlSoundOutput::WavePlayer : public SoundPlayer {
  public:
    explicit WavePlayer(SdlSoundOutput& output) : m_output(output) {}
    ~WavePlayer() override { release(); }

    bool open(const std::string& path) override {
        if (!m_output.ensureDevice()) return false;
        Mix_Chunk* chunk = sdl().loadWav(path.c_str());
        if (!chunk) return false;
        release();
        m_chunk = chunk;
        return true;
    }
    bool play() override {
        return m_chunk && sdl().playChannel(kWaveChannel, m_chunk, 0) == kWaveChannel;
    }
    bool isPlaying() const override { return m_output.m_open && sdl().playing(kWaveChannel) != 0; }
    void stop() override {
        if (m_output.m_open) sdl().haltChannel(kWaveChannel);
    }

    void release() {
        if (!m_chunk) return;
        sdl().haltChannel(kWaveChannel);  // a chunk must not be freed while it plays
        sdl().freeChunk(m_chunk);
        m_chunk = nullptr;
    }

  private:
    SdlSoundOutput& m_output;
    Mix_Chunk* m_chunk = nullptr;
};

class SdlSoundOutput::MidiPlayer : public SoundPlayer {
  public:
    explicit MidiPlayer(SdlSoundOutput& output) : m_output(output) {}
    ~MidiPlayer() override { release(); }

    bool open(const std::string& path) override {
        if (!m_output.ensureDevice()) return false;
        Mix_Music* music = sdl().loadMusic(path.c_str());
        if (!music) return false;
        release();
        m_music = music;
        return true;
    }
    bool play() override { return m_music && sdl().playMusic(m_music, 0) == 0; }
    bool isPlaying() const override { return m_output.m_open && sdl().playingMusic() != 0; }
    void stop() override {
        if (m_output.m_open) sdl().haltMusic();
    }

    void release() {
        if (!m_music) return;
        sdl().haltMusic();
        sdl().freeMusic(m_music);
        m_music = nullptr;
    }

  private:
    SdlSoundOutput& m_output;
    Mix_Music* m_music = nullptr;
};

SdlSoundOutput::SdlSoundOutput()
    : m_wave(std::make_unique<WavePlayer>(*this)), m_midi(std::make_unique<MidiPlayer>(*this)) {}

SdlSoundOutput::~SdlSoundOutput() {
    m_wave.reset();
    m_midi.reset();
    if (m_open) {
        sdl().closeAudio();
        sdl().quit();
        sdl().quitSubSystem(SDL_INIT_AUDIO);
    }
}

SoundPlayer& SdlSoundOutput::wavePlayer() {
    return *m_wave;
}

SoundPlayer& SdlSoundOutput::midiPlayer() {
    return *m_midi;
}

bool SdlSoundOutput::ensureDevice() {
    if (m_tried) return m_open;
    m_tried = true;
    if (!SdlMixerLibrary::get()) return false;
    if (sdl().initSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdl().init(MIX_INIT_MID);
    for (const char* font : kSoundFonts) {
        std::error_code ignored;
        if (std::filesystem::exists(font, ignored)) {
            sdl().setSoundFonts(font);
            break;
        }
    }
    if (sdl().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        sdl().quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl().allocateChannels(1);
    m_open = true;
    return true;
}

}  // namespace nalvo
