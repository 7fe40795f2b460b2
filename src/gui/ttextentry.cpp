#include "gui/ttextentry.h"

#include <QKeyEvent>

#include "core/chat/entry_history.h"
#include "core/chat/nick_list.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

Ttextentry::Ttextentry(EntryHistory& history, ConversationClass classCode, QWidget* parent)
    : QLineEdit(parent), m_history(&history), m_classCode(classCode) {
    setFrame(false);
    setLook(EntryLook{});
}

void Ttextentry::setLook(const EntryLook& look) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(look.backColor, colours));
    colours.setColor(QPalette::Text, toQColor(look.textColor, colours));
    setPalette(colours);
    setFont(toQFont(FontSpec{look.fontName, look.fontSize}));
    setFixedHeight(rowHeight());
}

int Ttextentry::rowHeight() const {
    return fontMetrics().height() + 4;
}

bool Ttextentry::event(QEvent* event) {
    // Tab completes here instead of moving the focus to the next widget.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            event->accept();
            completeNick();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void Ttextentry::completeNick() {
    if (!m_nicks) return;
    std::vector<std::string> nicks;
    nicks.reserve(m_nicks->count());
    for (std::size_t i = 0; i < m_nicks->count(); ++i)
        nicks.push_back(m_nicks->at(i).nick);
    const QString shown = text();
    const int cursor = cursorPosition();
    const std::string after = qStringToIrcText(shown.mid(cursor));
    const auto result = m_completion.complete(qStringToIrcText(shown.left(cursor)), after, nicks);
    if (!result) return;
    const QString before = ircTextToQString(result->beforeCursor);
    setText(before + ircTextToQString(after));
    setCursorPosition(static_cast<int>(before.size()));
}

void Ttextentry::keyPressEvent(QKeyEvent* event) {
    if (!m_history) {
        event->accept();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            enter();
            return;
        case Qt::Key_Up:
            event->accept();
            if (const std::optional<std::string> line = m_history->up())
                setText(ircTextToQString(*line));
            return;
        case Qt::Key_Down:
            event->accept();
            setText(ircTextToQString(m_history->down()));
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            emit pageScroll(event->key() == Qt::Key_PageUp ? -1 : 1);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void Ttextentry::enter() {
    const std::optional<std::string> line = m_history->enter(qStringToIrcText(text()));
    if (!line) return;
    clear();
    // Last: whoever takes the line may close the conversation and this box with it.
    emit lineEntered(*line);
}

}  // namespace nalvo
