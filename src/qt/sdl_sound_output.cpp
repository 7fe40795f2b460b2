#include "qt/sdl_sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <filesystem>

namespace nalvo {

namespace {
constexpr int kWaveChannel = 0;

// Soundfonts that Debian's General MIDI packages install, best first.
constexpr std::array<const char*, 3> kSoundFonts = {"/usr/share/sounds/sf2/default-GM.sf2",
                                                    "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                    "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}  // namespace

class SdlSoundOutput::WavePlayer : public SoundPlayer {
  public:
    explicit WavePlayer(SdlSoundOutput& output) : m_output(output) {}
    ~WavePlayer() override { release(); }

    bool open(const std::string& path) override {
        if (!m_output.ensureDevice()) return false;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return false;
        release();
        m_chunk = chunk;
        return true;
    }
    bool play() override {
        return m_chunk && Mix_PlayChannel(kWaveChannel, m_chunk, 0) == kWaveChannel;
    }
    bool isPlaying() const override { return m_output.m_open && Mix_Playing(kWaveChannel) != 0; }
    void stop() override {
        if (m_output.m_open) Mix_HaltChannel(kWaveChannel);
    }

    void release() {
        if (!m_chunk) return;
        Mix_HaltChannel(kWaveChannel);  // a chunk must not be freed while it plays
        Mix_FreeChunk(m_chunk);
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
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) return false;
        release();
        m_music = music;
        return true;
    }
    bool play() override { return m_music && Mix_PlayMusic(m_music, 0) == 0; }
    bool isPlaying() const override { return m_output.m_open && Mix_PlayingMusic() != 0; }
    void stop() override {
        if (m_output.m_open) Mix_HaltMusic();
    }

    void release() {
        if (!m_music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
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
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MID);
    for (const char* font : kSoundFonts) {
        std::error_code ignored;
        if (std::filesystem::exists(font, ignored)) {
            Mix_SetSoundFonts(font);
            break;
        }
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    m_open = true;
    return true;
}

}  // namespace nalvo
