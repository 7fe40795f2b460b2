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

    // Words that touch on one display line in the same font and colours are drawn as one
    // run: one fill, one text call, and the font and pen set only when they change.
    struct Run {
        QRect box;
        const FontSpec* font = nullptr;
        QColor text;
        QColor back;
        QString characters;
    };
    Run run;
    const FontSpec* painterFont = nullptr;
    QColor painterPen;
    const auto flush = [&] {
        if (run.font == nullptr) return;
        if (run.back.isValid()) painter.fillRect(run.box, run.back);
        if (painterFont != run.font) {
            painter.setFont(m_measurer.font(*run.font));
            painterFont = run.font;
        }
        if (painterPen != run.text) {
            painter.setPen(run.text);
            painterPen = run.text;
        }
        painter.drawText(run.box.left(), run.box.top() + m_measurer.metrics(*run.font).ascent(),
                         run.characters);
        run.font = nullptr;
        run.characters.clear();
    };
    for (int i = m_model.firstVisible(); i <= m_model.lastVisible(); ++i) {
        const tword word = m_model.word(static_cast<std::size_t>(i));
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
        const FontSpec* font = &m_model.wordFont(word);
        const bool continues = run.font == font && run.box.top() == box.top() &&
                               run.box.right() + 1 == box.left() && run.text == text &&
                               run.back == back;
        if (!continues) {
            flush();
            run.box = box;
            run.font = font;
            run.text = text;
            run.back = back;
        } else {
            run.box.setRight(box.right());
        }
        // The model keeps display text as UTF-8 already (decoded when the line arrived).
        const std::string_view bytes = m_model.wordText(word);
        run.characters += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    flush();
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
