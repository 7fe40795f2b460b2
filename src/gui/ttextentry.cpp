/*
 * Extends QLineEdit into a chat entry box. Key handling sends Enter, Up and Down to the
 * EntryHistory, inserts mIRC formatting codes on Ctrl keys, completes nicks on Tab, and turns Page
 * Up and Page Down into pageScroll. Spell checking maps the checker's UTF-8 byte ranges to UTF-16
 * positions and draws wavy underlines by sending an input-method event to the base class. The
 * context menu reuses those ranges to offer suggestions. After detach() the history pointer is
 * null, so keys are swallowed and the spelling is no longer checked.
 */
#include "gui/ttextentry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCharFormat>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/chat/entry_history.h"
#include "core/chat/mirc_codes.h"
#include "core/chat/nick_list.h"
#include "core/chat/spell_check.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

Ttextentry::Ttextentry(EntryHistory& history, ConversationClass classCode, QWidget* parent)
    : QLineEdit(parent), m_history(&history), m_classCode(classCode) {
    // Applies the default look at once, so the font and fixed height are set before any theme is
    // given.
    setLook(EntryLook{});
}

void Ttextentry::setLook(const EntryLook& look) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(look.backColor, colours));
    colours.setColor(QPalette::Text, toQColor(look.textColor, colours));
    setPalette(colours);
    setFont(toQFont(FontSpec{look.fontName, look.fontSize}));
    // Called after setFont so the height reflects the new font's metrics.
    setFixedHeight(rowHeight());
}

int Ttextentry::rowHeight() const {
    // The frame's lines and the text's margins above and below.
    return fontMetrics().height() + 8;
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
        // Returning false here stops QLineEdit from claiming Ctrl+K as its own key, so the
        // window's shortcut can fire.
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) return false;
    }
    return QLineEdit::event(event);
}

std::vector<std::string> Ttextentry::nicks() const {
    std::vector<std::string> nicks;
    // With no nick list the result is empty, so spell checking also runs without exempting nicks.
    if (!m_nicks) return nicks;
    nicks.reserve(m_nicks->count());
    for (std::size_t i = 0; i < m_nicks->count(); ++i)
        nicks.push_back(m_nicks->at(i).nick);
    return nicks;
}

void Ttextentry::completeNick() {
    if (!m_nicks) return;
    const std::vector<std::string> nicks = this->nicks();
    const QString shown = text();
    const int cursor = cursorPosition();
    // Only the text before the cursor is completed; the text after it is put back unchanged.
    const std::string after = qStringToIrcText(shown.mid(cursor));
    const auto result = m_completion.complete(qStringToIrcText(shown.left(cursor)), after, nicks);
    if (!result) return;
    const QString before = ircTextToQString(result->beforeCursor);
    setText(before + ircTextToQString(after));
    // The cursor lands right after the completed part. For "hi jo|, bye" completed to "hi joe: ",
    // the cursor ends up before ", bye".
    setCursorPosition(static_cast<int>(before.size()));
}

void Ttextentry::keyPressEvent(QKeyEvent* event) {
    // A detached box swallows every key, so nothing reaches a history that has gone.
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
    // Only exactly Ctrl matches: Ctrl+Shift+B, for example, goes on to the switch and then to the
    // base class.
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
            // When history->up() gives nothing back, the text is left as it is.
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
                // The base class ignores the key, which lets it travel on to the window.
                QLineEdit::keyPressEvent(event);
                return;
            }
            event->accept();
            // Shift+Page Up and Shift+Page Down also end up here, because only Ctrl is tested
            // above.
            emit pageScroll(event->key() == Qt::Key_PageUp ? -1 : 1);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void Ttextentry::setSpelling(SpellCheck* spelling) {
    m_spelling = spelling;
    m_spellingChanged =
        spelling ? spelling->changed.connect([this] { checkSpelling(); }) : Signal<>::Connection{};
    // UniqueConnection keeps repeated setSpelling calls from connecting textChanged more than
    // once.
    connect(this, &QLineEdit::textChanged, this, &Ttextentry::checkSpelling, Qt::UniqueConnection);
    checkSpelling();
}

void Ttextentry::checkSpelling() {
    const QString shown = text();
    std::vector<std::pair<int, int>> wrong;
    // With no checker, or after detach, wrong stays empty, which clears any underlines already
    // drawn.
    if (m_spelling && m_history) {
        // The checker counts UTF-8 bytes; the box counts UTF-16 units.
        const std::string bytes = shown.toStdString();
        // Maps each UTF-8 byte offset that starts a character to its UTF-16 index. Every other
        // entry keeps shown.size(), so an end offset equal to bytes.size() maps to the end of the
        // text. For "é x": é fills bytes 0 and 1, so positions[0]=0, positions[2]=1,
        // positions[3]=2 and positions[4]=3.
        std::vector<int> positions(bytes.size() + 1, static_cast<int>(shown.size()));
        std::size_t byte = 0;
        for (int i = 0; i < shown.size(); ++i) {
            positions[byte] = i;
            const char16_t unit = shown[i].unicode();
            if (QChar::isHighSurrogate(unit)) {
                // A surrogate pair is one character of 4 UTF-8 bytes and 2 UTF-16 units, so the
                // low surrogate is skipped.
                byte += 4;
                ++i;
            } else {
                byte += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
            }
        }
        for (const TextRange& range : m_spelling->misspelt(bytes, nicks())) {
            const int start = positions[range.start];
            // The length is end index minus start index. With the "é x" example above, the range
            // starting at byte 3 with length 1 becomes (2, 1).
            wrong.emplace_back(start, positions[range.start + range.length] - start);
        }
    }
    // When the ranges are unchanged, no input-method event is sent, so typing that changes no
    // underline does not redraw them.
    if (wrong == m_misspelt) return;
    m_misspelt = std::move(wrong);
    // The line edit draws formats that an input method gives, relative to the cursor.
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    underline.setUnderlineColor(Qt::red);
    QList<QInputMethodEvent::Attribute> formats;
    for (const auto& [start, length] : m_misspelt)
        formats.append(
            {QInputMethodEvent::TextFormat, start - cursorPosition(), length, underline});
    QInputMethodEvent event(QString(), formats);
    QLineEdit::inputMethodEvent(&event);
}

void Ttextentry::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->setObjectName("entrymenu");
    const int at = cursorPositionAt(event->pos());
    const auto word = std::find_if(m_misspelt.begin(), m_misspelt.end(), [at](const auto& w) {
        // The end is inclusive, so a click just after the last letter of a word still selects that
        // word.
        return at >= w.first && at <= w.first + w.second;
    });
    if (word != m_misspelt.end() && m_spelling) {
        const int start = word->first;
        const int length = word->second;
        const QString wrong = text().mid(start, length);
        QAction* first = menu->actions().value(0);
        std::vector<std::string> suggestions = m_spelling->suggestions(wrong.toStdString());
        // At most 8 suggestions are offered, in the checker's order, placed above the standard
        // actions.
        if (suggestions.size() > 8) suggestions.resize(8);
        for (const std::string& suggestion : suggestions) {
            auto* replace = new QAction(QString::fromStdString(suggestion), menu.get());
            // start and length are captured when the menu opens, and the action selects that range
            // and types the suggestion over it.
            connect(replace, &QAction::triggered, this, [this, start, length, replace] {
                setSelection(start, length);
                insert(replace->text());
            });
            menu->insertAction(first, replace);
        }
        if (suggestions.empty()) {
            auto* none = new QAction(tr("(no suggestions)"), menu.get());
            none->setEnabled(false);
            menu->insertAction(first, none);
        }
        auto* add = new QAction(tr("Add \"%1\" to Dictionary").arg(wrong), menu.get());
        connect(add, &QAction::triggered, this,
                [this, wrong] { m_spelling->addWord(wrong.toStdString()); });
        menu->insertAction(first, add);
        menu->insertSeparator(first);
    }
    // exec blocks until the menu closes; the unique_ptr then deletes the menu along with the
    // actions it owns.
    menu->exec(event->globalPos());
}

void Ttextentry::enter() {
    const std::optional<std::string> line = m_history->enter(qStringToIrcText(text()));
    // When the history gives no line back, the box keeps its text.
    if (!line) return;
    clear();
    // Last: whoever takes the line may close the conversation and this box with it.
    emit lineEntered(*line);
}

}  // namespace nalvo
