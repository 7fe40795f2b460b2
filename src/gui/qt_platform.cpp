/*
 * Builds every Qt and SDL port into one Platform. The timers, sockets and host lookup share one
 * fault guard, which is handed to the running application while this object lives.
 */
#include "gui/qt_platform.h"

#include "gui/guarded_application.h"

namespace nalvo {

QtPlatform::QtPlatform()
    : m_timers(&m_guard),
      m_sockets(&m_guard),
      m_hostLookup(&m_guard),
      m_platform{m_clock,   m_timers, m_sockets,  m_hostLookup, m_measurer,
                 m_prompts, m_sound,  m_launcher, &m_crypto} {
    m_platform.dictionaries = &m_dictionaries;
    if (auto* app = GuardedApplication::instance()) app->setGuard(&m_guard);
}

QtPlatform::~QtPlatform() {
    auto* app = GuardedApplication::instance();
    // Clears the application's guard only while it is still this object's guard.
    if (app && app->guard() == &m_guard) app->setGuard(nullptr);
}

}  // namespace nalvo
