#include "gui/qt_platform.h"

namespace nalvo {

QtPlatform::QtPlatform()
    : m_platform{m_clock,    m_eventLoop, m_timers, m_sockets,  m_hostLookup,
                 m_measurer, m_prompts,   m_sound,  m_launcher, &m_crypto} {}

}  // namespace nalvo
