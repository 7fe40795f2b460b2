#pragma once

#include <QApplication>

namespace nalvo {

class FaultGuard;

/// The application whose event delivery is the last net for faults: an exception that got
/// past the adapters' guards (a widget's slot forwarding into the core) is reported through
/// the fault guard instead of ending the program.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    /// The running application when it is a guarded one.
    static GuardedApplication* instance();

    void setGuard(FaultGuard* guard) { m_guard = guard; }
    FaultGuard* guard() const { return m_guard; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    FaultGuard* m_guard = nullptr;
};

}  // namespace nalvo
