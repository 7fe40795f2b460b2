#pragma once

#include <memory>
#include <string>

#include "core/ports/sound.h"

namespace nalvo {

/// Wave and MIDI playback through SDL2_mixer: wave files on one mixer channel, MIDI files
/// as mixer music rendered with a General MIDI soundfont. The audio device is opened on the
/// first open(), so a machine without sound still runs the client (every open then fails).
class SdlSoundOutput : public SoundOutput {
  public:
    SdlSoundOutput();
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    SoundPlayer& wavePlayer() override;
    SoundPlayer& midiPlayer() override;

    /// Opens the audio device if it is not open yet; false when no device can be had.
    bool ensureDevice();

  private:
    class WavePlayer;
    class MidiPlayer;
    std::unique_ptr<WavePlayer> m_wave;
    std::unique_ptr<MidiPlayer> m_midi;
    bool m_tried = false;
    bool m_open = false;
};

}  // namespace nalvo
