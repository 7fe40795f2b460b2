#include "gui/ttextentry.h"

#include <QKeyEvent>
#include <utility>

#include "core/chat/entry_history.h"
#include "core/chat/mirc_codes.h"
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
    // Ctrl+K belongs to the window (the quick switcher), not to deleting the rest of the line.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) return false;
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
    // The colour code is on Ctrl+Shift+K, Ctrl+K opening the quick switcher.
    if (event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
        event->key() == Qt::Key_K) {
        event->accept();
        insert(QString(QChar::fromLatin1(mirc::kColour)));
        return;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        // The codes the chat view renders, on the keys the script forms use for them.
        static constexpr std::pair<int, char> kCodeKeys[] = {
            {Qt::Key_B, mirc::kBold},    {Qt::Key_U, mirc::kUnderline},
            {Qt::Key_I, mirc::kItalic},  {Qt::Key_S, mirc::kStrikethrough},
            {Qt::Key_R, mirc::kReverse}, {Qt::Key_O, mirc::kPlain}};
        for (const auto& [key, code] : kCodeKeys) {
            if (event->key() != key) continue;
            event->accept();
            insert(QString(QChar::fromLatin1(code)));
            return;
        }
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
            // Ctrl+PgUp and Ctrl+PgDn belong to the window: they switch conversations.
            if (event->modifiers().testFlag(Qt::ControlModifier)) {
                QLineEdit::keyPressEvent(event);
                return;
            }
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
