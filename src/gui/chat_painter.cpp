#include "gui/chat_painter.h"

#include <QPainter>
#include <QPalette>

#include "core/chat/chat_pointer.h"
#include "core/chat/tchattext.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

void ChatPainter::setBackgroundPicture(const QPixmap& picture) {
    m_picture = picture;
    m_stretched = QPixmap();
}

bool ChatPainter::hasBackgroundPicture() const {
    return m_model.look().tileOn && !m_picture.isNull();
}

void ChatPainter::paint(QPainter& painter, const QRect& exposed, const QPalette& palette) {
    paintBackground(painter, exposed, palette);
    if (m_model.firstVisible() < 0) return;

    const ChatLook& look = m_model.look();
    const ChatMargins& margins = m_model.margins();
    const QRect textArea(QPoint(margins.left, margins.top),
                         QPoint(margins.right - 1, margins.bottom - 1));
    painter.setClipRect(textArea.intersected(exposed));
    const QColor selectFont = toQColor(look.selectFontColor, palette);
    const QColor selectBack = toQColor(look.selectBackColor, palette);
    const QColor linkColor = toQColor(look.linkColor, palette);

    const auto& words = m_model.words();
    for (int i = m_model.firstVisible(); i <= m_model.lastVisible(); ++i) {
        const tword& word = words[i];
        const QRect box(word.x, m_model.screenY(word), word.width, m_model.wordHeight(word));
        if (!box.intersects(exposed) || word.length == 0) continue;
        QColor text = toQColor(m_model.wordColor(word), palette);
        QColor back = toQColor(m_model.wordBackColor(word), palette);
        if (m_pointer.isSelected(i)) {
            text = selectFont;
            back = selectBack;
        } else if (m_pointer.isHovered(i)) {
            text = linkColor;
        }
        if (back.isValid()) painter.fillRect(box, back);
        const FontSpec& spec = m_model.wordFont(word);
        painter.setFont(m_measurer.font(spec));
        painter.setPen(text);
        // The model keeps display text as UTF-8 already (decoded when the line arrived).
        const std::string_view bytes = m_model.wordText(word);
        painter.drawText(word.x, box.top() + m_measurer.metrics(spec).ascent(),
                         QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    painter.setClipping(false);
}

void ChatPainter::paintBackground(QPainter& painter, const QRect& exposed,
                                  const QPalette& palette) {
    const ChatLook& look = m_model.look();
    painter.fillRect(exposed, toQColor(look.backColor, palette));
    if (!hasBackgroundPicture()) return;
    const QRect all(0, 0, m_model.width(), m_model.height());
    if (look.tileStretch) {
        if (m_stretched.size() != all.size()) {
            m_stretched =
                m_picture.scaled(all.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        painter.drawPixmap(exposed, m_stretched, exposed);
    } else {
        painter.drawTiledPixmap(all, m_picture);
    }
}

}  // namespace nalvo
