#include "gui/send_queue_hint.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/net/connection_control.h"
#include "gui/ttextentry.h"

namespace nalvo {

SendQueueHint::SendQueueHint(ConnectionControl& connection, QWidget* window)
    : QObject(window), m_connection(&connection), m_window(window) {
    m_watch = connection.queueChanged.connect([this] { refresh(); });
    // Escape is watched on its way to the entry boxes rather than taken by a shortcut of the
    // window, so that Escape still closes the find bar, menus and dialogs.
    qApp->installEventFilter(this);
}

void SendQueueHint::follow(ConnectionControl& connection) {
    if (&connection == m_connection) return;
    m_connection = &connection;
    m_watch = connection.queueChanged.connect([this] { refresh(); });
    refresh();
}

bool SendQueueHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
    const auto* entry = qobject_cast<Ttextentry*>(watched);
    if (!entry || !entry->text().isEmpty() || entry->window() != m_window) return false;
    return m_connection->cancelQueuedLines() > 0;
}

QString SendQueueHint::hintText(std::size_t waiting) {
    if (waiting == 0) return {};
    return waiting == 1 ? tr("1 line waiting to be sent (Escape cancels it)")
                        : tr("%1 lines waiting to be sent (Escape cancels them)").arg(waiting);
}

void SendQueueHint::refresh() {
    const QString hint = hintText(m_connection->queuedLines());
    for (Ttextentry* entry : m_window->findChildren<Ttextentry*>())
        entry->setPlaceholderText(hint);
}

}  // namespace nalvo
