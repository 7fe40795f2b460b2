#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;
class QPalette;

namespace nalvo {

class ChatPointer;
class QtTextMeasurer;
class Tchattext;

/// Draws a chat view: the background colour or picture, then the visible words only, with
/// selection and hovered-link colours.
class ChatPainter {
  public:
    ChatPainter(const Tchattext& model, const ChatPointer& pointer, QtTextMeasurer& measurer)
        : m_model(model), m_pointer(pointer), m_measurer(measurer) {}

    /// The picture drawn when the look has tileOn; a null pixmap paints the colour only.
    void setBackgroundPicture(const QPixmap& picture);
    bool hasBackgroundPicture() const;

    void paint(QPainter& painter, const QRect& exposed, const QPalette& palette);

  private:
    void paintBackground(QPainter& painter, const QRect& exposed, const QPalette& palette);

    const Tchattext& m_model;
    const ChatPointer& m_pointer;
    QtTextMeasurer& m_measurer;
    QPixmap m_picture;
    QPixmap m_stretched;  // the picture scaled to the view, made once per size
};

}  // namespace nalvo
