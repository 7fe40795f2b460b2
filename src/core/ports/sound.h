#pragma once

#include <memory>
#include <string>

namespace nalvo {

/// One playback channel: the wave player or the MIDI player. Playing a new file cuts off
/// the one that is playing.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;

    /// Loads the file; false when it cannot be opened or decoded (nothing is reported).
    virtual bool open(const std::string& path) = 0;
    /// Starts the file last opened; false when nothing is open or the device is unusable.
    virtual bool play() = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
};

/// The two players of the client.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual SoundPlayer& wavePlayer() = 0;
    virtual SoundPlayer& midiPlayer() = 0;
};

}  // namespace nalvo
