#include "qt/qt_event_loop.h"

#include <QCoreApplication>

namespace nalvo {

void QtEventLoop::processPendingEvents() {
    if (m_sinceLastPass.isValid() && m_sinceLastPass.nsecsElapsed() < kIntervalNs) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_sinceLastPass.start();
}

}  // namespace nalvo
