#include "gui/chat_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "core/chat/tchattext.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"

namespace nalvo {
namespace {

ChatPointer::Button buttonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return ChatPointer::Button::Right;
    if (button == Qt::LeftButton) return ChatPointer::Button::Left;
    return ChatPointer::Button::Middle;
}

}  // namespace

ChatView::ChatView(Tchattext& model, QtTextMeasurer& measurer, TimerFactory& timers,
                   QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_pointer(model),
      m_painter(model, m_pointer, measurer),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)),
      m_repaintTimer(timers.createTimer()) {
    // Every pixel is painted here, so there is nothing to erase first (no flicker).
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // An opaque scroll bar spares the text under it a repaint each time the bar moves.
    m_scrollBar->setAutoFillBackground(true);
    m_scrollBar->hide();
    m_repaintTimer->setCallback([this] { flush(); });
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_model.scrollTo(value);
        flush();
    });
    m_model.setOnChange([this] { modelChanged(); });
    m_model.setViewSize(width(), height());
}

ChatView::~ChatView() {
    m_model.setOnChange({});
}

void ChatView::setBackgroundPicture(const QPixmap& picture) {
    m_painter.setBackgroundPicture(picture);
    update();
}

void ChatView::modelChanged() {
    if (!m_repaintTimer->isActive()) m_repaintTimer->start(kRepaintDelayMs, false);
}

void ChatView::flush() {
    m_repaintTimer->stop();
    syncScrollBar();
    const ChatDamage damage = m_model.takeDamage();
    const ChatMargins& margins = m_model.margins();
    const QRect textArea(QPoint(0, margins.top), QPoint(width() - 1, margins.bottom - 1));
    if (damage.all || m_painter.hasBackgroundPicture() || damage.scrolledBy < 0 ||
        damage.scrolledBy >= textArea.height()) {
        update();
        return;
    }
    // Appended at the bottom: move what is shown up and paint only the new words.
    if (damage.scrolledBy > 0) scroll(0, -damage.scrolledBy, textArea);
    const int first = std::max(damage.firstNewWord, m_model.firstVisible());
    if (damage.firstNewWord >= 0 && first <= m_model.lastVisible()) {
        const int top = m_model.screenY(m_model.words()[first]);
        const tword& last = m_model.words()[m_model.lastVisible()];
        const int bottom = m_model.screenY(last) + m_model.wordHeight(last);
        update(QRect(0, top, width(), bottom - top));
    }
}

void ChatView::syncScrollBar() {
    const bool shown = m_model.scrollBarShown();
    if (shown) {
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setGeometry(width() - Tchattext::kScrollBarWidth, 0,
                                 Tchattext::kScrollBarWidth,
                                 std::max(0, height() - ChatPointer::kClearCornerHeight));
        m_scrollBar->setRange(0, std::max(0, m_model.lastLine() - m_model.visibleLines()));
        m_scrollBar->setPageStep(m_model.visibleLines() + 1);
        m_scrollBar->setValue(m_model.scrollPosition());
    }
    // Asked of the bar itself, not of its visibility on screen: while the view is hidden (a
    // pane behind another, or one about to be shown at its real size) a bar shown for the
    // small size it had would otherwise never be hidden, and would appear over the text.
    if (m_scrollBar->isHidden() == shown) m_scrollBar->setVisible(shown);
}

void ChatView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_painter.paint(painter, event->rect(), palette());
}

void ChatView::resizeEvent(QResizeEvent*) {
    m_model.setViewSize(width(), height());
    flush();
}

void ChatView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const ChatPointer::Press press = m_pointer.press(at.x(), at.y(), buttonOf(event->button()));
    if (event->button() == Qt::RightButton)
        m_rightPressActed = press != ChatPointer::Press::Nothing;
    switch (press) {
        case ChatPointer::Press::SampleColour:
            sampleColour(at);
            break;
        case ChatPointer::Press::Selecting:
            update();
            break;
        case ChatPointer::Press::Cleared:
            flush();
            break;
        case ChatPointer::Press::FollowedLink:
        case ChatPointer::Press::Nothing:
            break;
    }
    updateCursor();
}

void ChatView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_model.kind() == Tchattext::Kind::Preview && (event->buttons() & Qt::RightButton)) {
        sampleColour(at);
        return;
    }
    if (m_pointer.move(at.x(), at.y())) update();
    updateCursor();
}

void ChatView::mouseReleaseEvent(QMouseEvent*) {
    const bool wasSelecting = m_pointer.isSelecting();
    const std::string text = m_pointer.release();
    // A plain click selects nothing and must not wipe the clipboard.
    if (!text.empty()) QApplication::clipboard()->setText(ircTextToQString(text));
    if (wasSelecting) update();
}

void ChatView::leaveEvent(QEvent*) {
    if (m_pointer.leave()) update();
    updateCursor();
}

void ChatView::contextMenuEvent(QContextMenuEvent* event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    if (!onContextMenu || (byMouse && m_rightPressActed)) {
        event->ignore();
        return;
    }
    m_rightPressActed = false;
    event->accept();
    onContextMenu(event->globalPos());
}

void ChatView::wheelEvent(QWheelEvent* event) {
    // Touchpads send small steps: gather them into whole notches of 120.
    m_wheelDelta += event->angleDelta().y();
    const int notches = m_wheelDelta / 120;
    m_wheelDelta -= notches * 120;
    if (notches != 0) scrollLines(-notches * QApplication::wheelScrollLines());
    event->accept();
}

void ChatView::scrollPages(int pages) {
    scrollLines(pages * std::max(1, m_model.visibleLines()));
}

void ChatView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            scrollLines(-1);
            break;
        case Qt::Key_Down:
            scrollLines(1);
            break;
        case Qt::Key_PageUp:
            scrollPages(-1);
            break;
        case Qt::Key_PageDown:
            scrollPages(1);
            break;
        case Qt::Key_Home:
            scrollLines(-m_model.lastLine());
            break;
        case Qt::Key_End:
            scrollLines(m_model.lastLine());
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
}

void ChatView::scrollLines(int lines) {
    if (!m_model.scrollBarShown()) return;
    m_model.scrollTo(std::max(0, m_model.scrollPosition() + lines));
    flush();
}

void ChatView::sampleColour(const QPoint& at) {
    if (!onColourSampled || !rect().contains(at)) return;
    const QImage image = grab(QRect(at, QSize(1, 1))).toImage();
    if (!image.isNull()) onColourSampled(fromQColor(image.pixelColor(0, 0)));
}

void ChatView::updateCursor() {
    const bool onLink = m_pointer.hoveredLink().type != LinkType::None;
    if (onLink) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

}  // namespace nalvo
