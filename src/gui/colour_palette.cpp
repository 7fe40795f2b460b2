/*
 * Paints a palette of colours into an image whenever the widget is resized and reports the colour
 * under the left button as it is pressed or dragged. resizeEvent rebuilds m_picture, paintEvent
 * copies it to the screen and colourAt reads pixels back from it, so a picked colour is always a
 * pixel that is shown. pick passes each colour on only when onPicked is set.
 */
#include "gui/colour_palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace nalvo {
namespace {

constexpr int kGreyColumn = 16;

}  // namespace

ColourPalette::ColourPalette(QWidget* parent) : QWidget(parent) {
    setObjectName("colourpalette");
    setMinimumSize(120, 48);
    setCursor(Qt::CrossCursor);
}

void ColourPalette::resizeEvent(QResizeEvent*) {
    // The image is at least kGreyColumn + 2 pixels wide and 2 high, so at least two hue columns
    // remain and the division by h - 1 never divides by zero.
    const int w = std::max(width(), kGreyColumn + 2);
    const int h = std::max(height(), 2);
    m_picture = QImage(w, h, QImage::Format_RGB32);
    const int hues = w - kGreyColumn;
    for (int y = 0; y < h; ++y) {
        // Top half: from white into the full colour; bottom half: into black.
        const double t = static_cast<double>(y) / (h - 1);
        // At t = 0.25 this gives saturation 127 with value 255; at t = 0.75 the value gives 127
        // with saturation 255.
        const int saturation = t < 0.5 ? static_cast<int>(t * 2 * 255) : 255;
        const int value = t < 0.5 ? 255 : static_cast<int>((1 - (t - 0.5) * 2) * 255);
        for (int x = 0; x < hues; ++x)
            m_picture.setPixelColor(
                x, y, QColor::fromHsv(x * 359 / std::max(hues - 1, 1), saturation, value));
        // The grey ramp runs over the full height, from 255 at the top down to 0 at the bottom.
        const int grey = 255 - static_cast<int>(t * 255);
        for (int x = hues; x < w; ++x)
            m_picture.setPixelColor(x, y, QColor(grey, grey, grey));
    }
}

void ColourPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

QColor ColourPalette::colourAt(const QPoint& at) const {
    // Before the first resize there is no image and the colour returned is invalid.
    if (m_picture.isNull()) return {};
    // A drag past the edge picks the nearest edge pixel instead of reading outside the image.
    const QPoint inside(std::clamp(at.x(), 0, m_picture.width() - 1),
                        std::clamp(at.y(), 0, m_picture.height() - 1));
    return m_picture.pixelColor(inside);
}

void ColourPalette::pick(const QPoint& at) {
    if (onPicked) onPicked(colourAt(at));
}

void ColourPalette::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pick(event->position().toPoint());
}

void ColourPalette::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) pick(event->position().toPoint());
}

}  // namespace nalvo
