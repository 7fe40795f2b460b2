#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/chat/chat_pointer.h"
#include "core/chat/colour.h"
#include "core/ports/timer.h"
#include "gui/chat_painter.h"

class QScrollBar;

namespace nalvo {

class QtTextMeasurer;
class Tchattext;

/// The widget of a chat view: paints a Tchattext, keeps its scroll bar in step, and hands
/// mouse, wheel and keys to the model. Appends are painted together after a short delay, so
/// a burst of lines costs a few paints; at the bottom only the new text is painted.
class ChatView : public QWidget {
    Q_OBJECT
  public:
    /// Longest wait between a change of the model and its paint.
    static constexpr int kRepaintDelayMs = 25;

    /// The repaint delay runs on a timer from timers, so tests can move time themselves.
    ChatView(Tchattext& model, QtTextMeasurer& measurer, TimerFactory& timers,
             QWidget* parent = nullptr);
    ~ChatView() override;

    Tchattext& model() { return m_model; }
    /// What clicks on links do; later parts of the program connect them.
    ChatLinkHandlers& linkHandlers() { return m_pointer.handlers; }
    /// In the theme preview, a right click reports the colour of the pixel under the pointer.
    std::function<void(Colour)> onColourSampled;
    /// A right click that hit no link (or the menu key) asks for the conversation's menu at
    /// this screen position.
    std::function<void(const QPoint&)> onContextMenu;

    void setBackgroundPicture(const QPixmap& picture);
    /// Paints what changed now instead of after the delay.
    void flush();
    /// Scrolls by whole pages: up for a negative number, down for a positive one.
    void scrollPages(int pages);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void modelChanged();
    void syncScrollBar();
    void scrollLines(int lines);
    void sampleColour(const QPoint& at);
    void updateCursor();

    Tchattext& m_model;
    ChatPointer m_pointer;
    ChatPainter m_painter;
    QScrollBar* m_scrollBar;
    std::unique_ptr<Timer> m_repaintTimer;
    int m_wheelDelta = 0;
    bool m_rightPressActed = false;  // the last right press followed a link or cleared
};

}  // namespace nalvo
