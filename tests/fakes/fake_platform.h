#pragma once

#include "core/ports/platform.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_sound.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_launcher.h"
#include "fakes/recording_prompts.h"

namespace nalvo::test {

/// Every port as a fake, for driving the whole client in a test.
struct FakePlatform {
    FakeTime time;
    FakeSocketFactory sockets;
    FakeHostLookup hostLookup;
    FixedWidthMeasurer measurer;
    RecordingPrompts prompts;
    FakeSoundOutput sound;
    RecordingLauncher launcher;
    Platform platform{time, time, sockets, hostLookup, measurer, prompts, sound, launcher};
};

}  // namespace nalvo::test
