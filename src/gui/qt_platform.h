#pragma once

#include "core/common/fault_guard.h"
#include "core/ports/platform.h"
#include "gui/qt_prompts.h"
#include "qt/enchant_dictionaries.h"
#include "qt/qt_clock.h"
#include "qt/qt_crypto.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_launcher.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_text_measurer.h"
#include "qt/qt_timer.h"
#include "qt/sdl_sound_output.h"

namespace nalvo {

/// The Qt (and SDL) implementations of every port, owned in one place for the program's run.
/// Their handlers run through one fault guard, which is also the application's last net.
class QtPlatform {
  public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    Platform& platform() { return m_platform; }
    QtPrompts& prompts() { return m_prompts; }
    QtTextMeasurer& measurer() { return m_measurer; }
    FaultGuard& faultGuard() { return m_guard; }

  private:
    FaultGuard m_guard;
    QtClock m_clock;
    QtTimerFactory m_timers;
    QtSocketFactory m_sockets;
    QtHostLookup m_hostLookup;
    QtTextMeasurer m_measurer;
    QtPrompts m_prompts;
    SdlSoundOutput m_sound;
    QtLauncher m_launcher;
    QtCrypto m_crypto;
    EnchantDictionaries m_dictionaries;
    Platform m_platform;
};

}  // namespace nalvo
