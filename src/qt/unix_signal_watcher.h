#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace nalvo {

/// Turns SIGINT and SIGTERM into a call on the event-loop thread, so the program can close
/// in the same orderly way as when the user closes the main window.
class UnixSignalWatcher : public QObject {
    Q_OBJECT
  public:
    explicit UnixSignalWatcher(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

  private:
    void readSignal();

    std::function<void(int)> m_onSignal;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace nalvo
