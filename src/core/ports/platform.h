#pragma once

#include "core/ports/clock.h"
#include "core/ports/crypto.h"
#include "core/ports/host_lookup.h"
#include "core/ports/launcher.h"
#include "core/ports/prompts.h"
#include "core/ports/secret_store.h"
#include "core/ports/socket.h"
#include "core/ports/sound.h"
#include "core/ports/speller.h"
#include "core/ports/text_measurer.h"
#include "core/ports/timer.h"

namespace nalvo {

/// Everything the core needs of the world, handed to the composition root in one piece.
struct Platform {
    Clock& clock;
    TimerFactory& timers;
    SocketFactory& sockets;
    HostLookup& hostLookup;
    TextMeasurer& measurer;
    Prompts& prompts;
    SoundOutput& sound;
    Launcher& launcher;
    /// The hashes of SCRAM logins; none where the platform has no crypto.
    const Crypto* crypto = nullptr;
    /// The desktop's secret store for passwords; none keeps them in the files.
    SecretStore* secrets = nullptr;
    /// The spelling dictionaries; none leaves the entry boxes unchecked.
    Dictionaries* dictionaries = nullptr;
};

}  // namespace nalvo
