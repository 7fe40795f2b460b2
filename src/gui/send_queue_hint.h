#pragma once

#include <QObject>

#include "core/common/signal.h"

class QWidget;

namespace nalvo {

class ConnectionControl;

/// Shows in every empty entry box of a window how many lines wait in the send queue of one
/// connection, and lets Escape in an empty entry box drop them.
class SendQueueHint : public QObject {
    Q_OBJECT
  public:
    SendQueueHint(ConnectionControl& connection, QWidget* window);

    /// Shows and drops the lines of another connection from now on.
    void follow(ConnectionControl& connection);

    /// The hint an empty entry box shows for this many waiting lines; empty for none.
    static QString hintText(std::size_t waiting);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();

    ConnectionControl* m_connection;
    QWidget* m_window;
    Signal<>::Connection m_watch;
};

}  // namespace nalvo
