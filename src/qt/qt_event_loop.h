#pragma once

#include <QElapsedTimer>

#include "core/ports/event_loop.h"

namespace nalvo {

/// Lets the Qt event loop run what is waiting, at most once every couple of milliseconds: a
/// burst of server lines asks after every line, and polling the system each time would cost
/// more than the lines themselves, while input and paints still run far more often than a
/// screen refreshes.
class QtEventLoop : public EventLoop {
  public:
    void processPendingEvents() override;

  private:
    static constexpr qint64 kIntervalNs = 2'000'000;
    QElapsedTimer m_sinceLastPass;
};

}  // namespace nalvo
