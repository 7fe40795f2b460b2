/*
 * Opening a path listed in `missing` fails and keeps the file opened before; play() needs an
 * opened file and records it on every call.
 */
#include "fakes/fake_sound.h"

namespace nalvo::test {

bool FakeSoundPlayer::open(const std::string& path) {
    if (missing.count(path)) return false;
    m_open = path;
    return true;
}

bool FakeSoundPlayer::play() {
    if (m_open.empty()) return false;
    played.push_back(m_open);
    m_playing = true;
    return true;
}

}  // namespace nalvo::test
