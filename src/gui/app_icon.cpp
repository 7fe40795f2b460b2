/*
 * Draws the program's speech-bubble icon in a 256-unit design square scaled to the requested size,
 * and builds a QIcon with one pixmap per listed size, each painted directly at that size. When
 * unread is positive, each pixmap also gets a red count badge in its top right corner.
 */
#include "gui/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace nalvo {

void paintAppIcon(QPainter& painter, int size) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the scale is 0.125, so the bubble spanning x 20 to 236 covers about 2.5 to 29.5
    // pixels.
    painter.scale(size / 256.0, size / 256.0);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(20, 36, 216, 152), 44, 44);
    QPainterPath tail;
    tail.moveTo(64, 176);
    tail.lineTo(52, 232);
    tail.lineTo(124, 184);
    tail.closeSubpath();
    painter.setPen(QPen(QColor(0x1d, 0x4e, 0x9e), 8));
    painter.setBrush(QColor(0x2f, 0x6f, 0xd1));
    // The rounded rectangle and the tail are merged into one path so the outline runs around both
    // without a seam between them.
    painter.drawPath(bubble.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    for (const int x : {80, 128, 176})
        painter.drawEllipse(QPointF(x, 112), 18, 18);
    painter.restore();
}

QIcon appIcon(int unread) {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintAppIcon(painter, size);
        if (unread > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            // The badge is 55% of the icon wide; at 32 pixels it is 17.6 wide starting at x 14.4,
            // with text 12 pixels high (0.7 × 17.6 truncated), never below 6.
            const qreal badge = size * 0.55;
            const QRectF circle(size - badge, 0, badge, badge);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(220, 30, 30));
            painter.drawEllipse(circle);
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(std::max(6, static_cast<int>(badge * 0.7)));
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(circle, Qt::AlignCenter,
                             unread > 99 ? QStringLiteral("+") : QString::number(unread));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace nalvo
