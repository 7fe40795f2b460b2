#include "gui/guarded_application.h"

#include <exception>

#include "core/common/fault_guard.h"

namespace nalvo {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

GuardedApplication* GuardedApplication::instance() {
    return dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (m_guard)
            m_guard->report("the window", error);
        else
            FaultGuard().report("the window", error);
        return false;
    }
}

}  // namespace nalvo
