#include "gui/send_queue_hint.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

#include "core/net/connection_control.h"
#include "gui/ttextentry.h"

namespace nalvo {

SendQueueHint::SendQueueHint(ConnectionControl& connection, QWidget* window)
    : QObject(window), m_connection(connection), m_window(window) {
    m_watch = m_connection.queueChanged.connect([this] { refresh(); });
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    connect(cancel, &QShortcut::activated, this, [this] {
        const auto* entry = qobject_cast<Ttextentry*>(QApplication::focusWidget());
        if (entry && entry->text().isEmpty()) m_connection.cancelQueuedLines();
    });
}

QString SendQueueHint::hintText(std::size_t waiting) {
    if (waiting == 0) return {};
    return waiting == 1 ? tr("1 line waiting to be sent (Escape cancels it)")
                        : tr("%1 lines waiting to be sent (Escape cancels them)").arg(waiting);
}

void SendQueueHint::refresh() {
    const QString hint = hintText(m_connection.queuedLines());
    for (Ttextentry* entry : m_window->findChildren<Ttextentry*>())
        entry->setPlaceholderText(hint);
}

}  // namespace nalvo
