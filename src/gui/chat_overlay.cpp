#include "gui/chat_overlay.h"

#include <QEvent>
#include <QPainter>

#include "core/chat/chat_lines.h"
#include "core/chat/tchattext.h"

namespace nalvo {

ChatOverlay::ChatOverlay(const Tchattext& model, QWidget* view) : QWidget(view), m_model(model) {
    setObjectName("chatoverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view->rect());
    view->installEventFilter(this);
    show();
}

bool ChatOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

std::optional<int> ChatOverlay::lineTop(std::size_t line) const {
    const int word = firstWordOfLine(m_model, line);
    if (word < 0 || word < m_model.firstVisible() || word > m_model.lastVisible())
        return std::nullopt;
    return m_model.screenY(m_model.words()[static_cast<std::size_t>(word)]);
}

void ChatOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ChatMargins& margins = m_model.margins();
    painter.setClipRect(
        QRect(QPoint(margins.left, margins.top), QPoint(margins.right - 1, margins.bottom - 1)));
    if (markerLine) {
        if (const std::optional<std::size_t> line = markerLine()) {
            if (const std::optional<int> top = lineTop(*line)) {
                const QColor colour = markerColour ? markerColour() : QColor(Qt::red);
                // Inside the line's own top rows, which repaint with the line.
                painter.fillRect(QRect(margins.left, *top, margins.right - margins.left, 2),
                                 colour);
            }
        }
    }
    if (paintMarks) paintMarks(painter);
}

}  // namespace nalvo
