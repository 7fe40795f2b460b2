#include "gui/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "core/chat/chat_lines.h"
#include "core/chat/tchattext.h"
#include "gui/chat_overlay.h"
#include "gui/chat_view.h"
#include "qt/irc_text.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

FindBar::FindBar(Tchattext& model, ChatView& view, ChatOverlay& overlay, QtTextMeasurer& measurer)
    : QWidget(&view),
      m_model(model),
      m_view(view),
      m_overlay(overlay),
      m_measurer(measurer),
      m_field(new QLineEdit(this)),
      m_count(new QLabel(this)) {
    setObjectName("findbar");
    setAutoFillBackground(true);
    m_field->setObjectName("findText");
    m_field->setPlaceholderText(tr("Find"));
    m_field->setClearButtonEnabled(true);
    m_field->installEventFilter(this);
    m_count->setObjectName("findCount");
    auto* closer = new QToolButton(this);
    closer->setText(QStringLiteral("×"));
    closer->setToolTip(tr("Close (Esc)"));
    closer->setAutoRaise(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_count);
    layout->addWidget(closer);
    connect(m_field, &QLineEdit::textChanged, this, [this] { search(); });
    connect(closer, &QToolButton::clicked, this, [this] { close(); });
    m_view.installEventFilter(this);
    hide();
}

void FindBar::place() {
    const int width = std::min(m_view.width(), std::max(260, m_view.width() / 3));
    const int right = m_view.width() - (m_model.scrollBarShown() ? Tchattext::kScrollBarWidth : 0);
    setGeometry(std::max(0, right - width), 0, width, sizeHint().height());
}

void FindBar::open() {
    place();
    show();
    raise();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void FindBar::close() {
    hide();
    m_find.clear();
    m_overlay.update();
    m_view.setFocus(Qt::OtherFocusReason);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_view && event->type() == QEvent::Resize && isVisible()) place();
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            step(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::search() {
    m_find.search(ChatViewLines(m_model), qStringToIrcText(m_field->text()));
    m_searchedGeneration = m_model.generation();
    m_searchedLines = lineCount(m_model);
    showCurrent();
}

void FindBar::step(bool older) {
    // Lines came or went since the search: search them too.
    if (m_searchedGeneration != m_model.generation() || m_searchedLines != lineCount(m_model)) {
        const std::size_t keep = m_find.currentNumber();
        search();
        if (keep == 0 || m_searchedGeneration != m_model.generation()) return;
    }
    if (older)
        m_find.next();
    else
        m_find.previous();
    showCurrent();
}

void FindBar::showCurrent() {
    if (m_field->text().isEmpty())
        m_count->clear();
    else if (m_find.matches().empty())
        m_count->setText(tr("No matches"));
    else
        m_count->setText(tr("%1 of %2").arg(m_find.currentNumber()).arg(m_find.matches().size()));
    if (const FindMatch* match = m_find.current()) {
        scrollToLine(m_model, match->line);
        m_view.flush();
    }
    m_overlay.update();
}

void FindBar::paintMatches(QPainter& painter) const {
    if (m_find.matches().empty() || m_model.firstVisible() < 0) return;
    const ChatWords& words = m_model.words();
    const auto first = static_cast<std::size_t>(m_model.firstVisible());
    const auto last = static_cast<std::size_t>(m_model.lastVisible());
    const FindMatch* current = m_find.current();
    for (const FindMatch& match : m_find.onLines(words[first].textLine, words[last].textLine)) {
        const QColor fill =
            (current && match == *current) ? QColor(255, 140, 0, 150) : QColor(255, 230, 0, 110);
        // Walk the line's words, marking the part of each that the match covers.
        std::size_t offset = 0;
        for (int i = firstWordOfLine(m_model, match.line);
             i >= 0 && static_cast<std::size_t>(i) < words.size() &&
             words[static_cast<std::size_t>(i)].textLine == match.line;
             ++i) {
            const tword& word = words[static_cast<std::size_t>(i)];
            const std::string_view text = m_model.wordText(word);
            const std::size_t from = std::max(match.start, offset);
            const std::size_t to = std::min(match.start + match.length, offset + text.size());
            if (from < to && static_cast<std::size_t>(i) >= first &&
                static_cast<std::size_t>(i) <= last) {
                const QFontMetrics& metrics = m_measurer.metrics(m_model.wordFont(word));
                const auto advance = [&](std::size_t bytes) {
                    const std::string_view part = text.substr(0, bytes);
                    return metrics.horizontalAdvance(
                        QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
                };
                const int left = word.x + advance(from - offset);
                const int right = word.x + advance(to - offset);
                painter.fillRect(QRect(left, m_model.screenY(word), std::max(1, right - left),
                                       m_model.wordHeight(word)),
                                 fill);
            }
            offset += text.size();
        }
    }
}

}  // namespace nalvo
