#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/ports/sound.h"

namespace nalvo::test {

/// A player that "plays" until the test says it finished. Files in `missing` fail to open.
class FakeSoundPlayer : public SoundPlayer {
  public:
    bool open(const std::string& path) override;
    bool play() override;
    bool isPlaying() const override { return m_playing; }
    void stop() override { m_playing = false; }

    /// The sound came to its end.
    void finish() { m_playing = false; }

    std::set<std::string> missing;
    std::vector<std::string> played;  ///< every file started, in order

  private:
    std::string m_open;
    bool m_playing = false;
};

class FakeSoundOutput : public SoundOutput {
  public:
    SoundPlayer& wavePlayer() override { return wave; }
    SoundPlayer& midiPlayer() override { return midi; }

    FakeSoundPlayer wave;
    FakeSoundPlayer midi;
};

}  // namespace nalvo::test
