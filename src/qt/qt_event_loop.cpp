#include "qt/qt_event_loop.h"

#include <QCoreApplication>

namespace nalvo {

void QtEventLoop::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace nalvo
