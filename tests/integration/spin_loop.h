#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace nalvo::test {

/// Runs the Qt event loop in short slices until done() holds or limitMs pass; returns done().
/// The limit only bounds a hung test, it is not a timing check.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs) return false;
        QEventLoop slice;
        QTimer::singleShot(5, &slice, &QEventLoop::quit);
        slice.exec();
        // Objects released with deleteLater() go now, so sanitizer runs see no leaks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

/// Lets the event loop run for ms milliseconds (to show that nothing more happens).
inline void spinFor(int ms) {
    spinUntil([] { return false; }, ms);
}

}  // namespace nalvo::test
