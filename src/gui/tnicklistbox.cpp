/*
 * Draws a channel's NickList as fixed-height rows, and turns mouse and key input into calls on a
 * NickListSelection whose changes land in the list's items. Edits of the list only record the
 * lowest changed row and queue one catch-up. That catch-up sets the scroll range, tells screen
 * readers and repaints from that row down. Event handlers call catchUp first, so input and
 * painting never meet a stale range. The scroll bar's value is the top row, so every row position
 * is worked out from it at paint time.
 */
#include "gui/tnicklistbox.h"

#include <QAccessible>

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "core/chat/nick_details_text.h"
#include "core/chat/nick_list.h"
#include "core/common/text.h"
#include "gui/nick_list_accessible.h"
#include "qt/irc_text.h"
#include "qt/qt_colour.h"
#include "qt/qt_text_measurer.h"

namespace nalvo {

namespace {

// Control and Shift become the selection's two keys; Alt and Meta are ignored here.
NickListSelection::Keys keysOf(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier)};
}

// An away user's nick: half way from its colour to the row's background.
QColor dimmed(const QColor& text, const QColor& back) {
    // Averages each channel with integer division, e.g. text (255,255,255) on back (0,0,0) gives
    // (127,127,127); the alpha of neither colour is carried over.
    return QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                  (text.blue() + back.blue()) / 2);
}

}  // namespace

Tnicklistbox::Tnicklistbox(NickList& nicks, CurrentNick currentNick, const NickListLook& look,
                           QWidget* parent)
    : QAbstractScrollArea(parent),
      m_nicks(nicks),
      m_currentNick(std::move(currentNick)),
      m_look(look),
      m_selection(nicks) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // One step is one row, since the bar counts rows and not pixels.
    verticalScrollBar()->setSingleStep(1);
    // setLook also sets the font and works out the first scroll range, so rowsInView and
    // itemHeight are right before any edit arrives.
    setLook(look);
    // The scroll range follows the list once per pass; the rows themselves are read at paint.
    // A row inserted or removed moves the rows after it, so the view is painted again from the
    // first row that changed down; churn below the view repaints nothing.
    m_edited = m_nicks.edited.connect([this](const NickListEdit& edit) {
        // A reset can move every row, so it counts as a change at row 0; otherwise the lowest row
        // of the batch wins, e.g. edits at 40 then 12 leave 12.
        const std::size_t row = edit.kind == NickListEdit::Kind::Reset ? 0 : edit.index;
        m_firstChangedRow = std::min(m_firstChangedRow, row);
        scheduleCatchUp();
    });
    m_restyled = m_nicks.restyled.connect([this](std::size_t row) {
        // A restyle moves no rows, so only that row's rectangle is repainted; a row above the top
        // row gives a rectangle above the viewport.
        if (row <= lastRowInView()) viewport()->update(rowRect(static_cast<int>(row)));
    });
    m_selectionChanged = m_nicks.selectionChanged.connect([this] {
        // The selected flags live in the items, so any selection change repaints the whole
        // viewport.
        viewport()->update();
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(this, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&changed);
        }
    });
    NickListAccessible::install();
}

Tnicklistbox::~Tnicklistbox() {
    if (m_accessible) m_accessible->boxGone();
}

void Tnicklistbox::setLook(const NickListLook& look) {
    m_look = look;
    setFont(toQFont(FontSpec{m_look.fontName, m_look.fontSize}));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, toQColor(m_look.backColor, colours));
    setPalette(colours);
    updateScrollRange();  // a new font changes the row height
    viewport()->update();
}

int Tnicklistbox::itemHeight() const {
    // The 4 extra pixels leave room around the text, which paintEvent draws 2 pixels below the
    // row's top.
    return fontMetrics().height() + 4;
}

int Tnicklistbox::fittingWidth(int height) const {
    int widest = 0;
    // Every item is measured, not just those in view, so the width holds whatever is scrolled to.
    for (std::size_t i = 0; i < m_nicks.count(); ++i)
        widest = std::max(widest,
                          fontMetrics().horizontalAdvance(ircTextToQString(m_nicks.shownText(i))));
    // Worked in long long so count times height cannot overflow int; e.g. 30 rows of 18 px is 540,
    // more than a height of 500, so 12 is added for the scroll bar.
    const bool allFit = static_cast<long long>(m_nicks.count()) * itemHeight() <= height;
    return widest + 15 + (allFit ? 0 : 12);
}

int Tnicklistbox::topRow() const {
    return verticalScrollBar()->value();
}

int Tnicklistbox::rowsInView() const {
    // At least 1, so a viewport shorter than one row still gives a page step and range of one row.
    return std::max(1, viewport()->height() / itemHeight());
}

std::size_t Tnicklistbox::lastRowInView() const {
    const int height = itemHeight();
    // Rounds up to count a row shown only in part, e.g. 100 px with 18 px rows gives 6, so with
    // top row 10 this returns 16.
    const int rowsInView = (viewport()->height() + height - 1) / height;
    return static_cast<std::size_t>(topRow()) + static_cast<std::size_t>(rowsInView);
}

QRect Tnicklistbox::rowRect(int row) const {
    // Rows above the top get a negative y, rows below get one past the viewport; nothing is
    // clipped here.
    return {0, (row - topRow()) * itemHeight(), viewport()->width(), itemHeight()};
}

int Tnicklistbox::rowAt(QPoint at) const {
    if (at.y() < 0 || at.x() < 0 || at.x() >= viewport()->width()) return -1;
    // Worked in long long so a large top row plus the y offset is compared with the count without
    // int overflow.
    const long long row = topRow() + at.y() / itemHeight();
    return row < static_cast<long long>(m_nicks.count()) ? static_cast<int>(row) : -1;
}

int Tnicklistbox::rowCount() const {
    // Capped at 2^30 so the count fits the int that the scroll bar and the accessible interface
    // use.
    return static_cast<int>(std::min<std::size_t>(m_nicks.count(), 1 << 30));
}

bool Tnicklistbox::rowSelected(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_nicks.count() &&
           m_nicks.at(static_cast<std::size_t>(row)).selected;
}

// Items a reader was given for rows that are gone are dropped even while no reader listens.
void Tnicklistbox::tellReadersRowsChanged() {
    if (m_accessible) m_accessible->dropRowsPast(rowCount());
    if (!QAccessible::isActive()) return;
    QAccessibleEvent changed(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

QString Tnicklistbox::rowText(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_nicks.count()) return {};
    return ircTextToQString(m_nicks.shownText(static_cast<std::size_t>(row)));
}

QString Tnicklistbox::rowDetails(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_nicks.count()) return {};
    return ircTextToQString(nickDetailsText(m_nicks, static_cast<std::size_t>(row)));
}

void Tnicklistbox::scrollToRow(int row) {
    catchUp();  // the range must already hold the row
    if (row < 0) return;
    // Moves the top only as far as needed, e.g. top 10 with 6 rows in view: row 20 sets the top to
    // 15 and becomes the last row shown.
    if (row < topRow())
        verticalScrollBar()->setValue(row);
    else if (row >= topRow() + rowsInView())
        verticalScrollBar()->setValue(row - rowsInView() + 1);
}

void Tnicklistbox::showCurrent() {
    scrollToRow(m_selection.current());
}

void Tnicklistbox::scheduleCatchUp() {
    // At most one catch-up is queued per event-loop pass; later edits only lower
    // m_firstChangedRow.
    if (m_behind) return;
    m_behind = true;
    // Queued, so catchUp runs after the whole batch of edits and not inside the list's signal.
    QMetaObject::invokeMethod(
        this, [this] { catchUp(); }, Qt::QueuedConnection);
}

void Tnicklistbox::catchUp() {
    // When event() or scrollToRow has already caught up, the queued call finds nothing to do.
    if (!m_behind) return;
    m_behind = false;
    updateScrollRange();
    // The marker goes back to kNoRow so the next batch starts fresh.
    const std::size_t first = std::exchange(m_firstChangedRow, kNoRow);
    tellReadersRowsChanged();
    // A change below the last row in view moves nothing visible, so nothing is painted.
    if (first > lastRowInView()) return;
    // A change at or above the top moves every row in view, so all are repainted; otherwise
    // painting starts at the changed row, e.g. first 14, top 10, 18 px rows gives y 72.
    const int top = first <= static_cast<std::size_t>(topRow())
                        ? 0
                        : (static_cast<int>(first) - topRow()) * itemHeight();
    viewport()->update(0, top, viewport()->width(), viewport()->height() - top);
}

// Scrolling goes by whole rows: the scroll bar's value is the top row, and it stays when rows
// come and go above it.
void Tnicklistbox::updateScrollRange() {
    const int rows = rowCount();
    QScrollBar& bar = *verticalScrollBar();
    // The page is the number of whole rows that fit, and the maximum leaves the last page full,
    // e.g. 50 rows and 6 in view give 0 to 44; fewer rows than fit give 0 to 0.
    bar.setPageStep(rowsInView());
    bar.setRange(0, std::max(0, rows - rowsInView()));
}

bool Tnicklistbox::event(QEvent* event) {
    catchUp();  // input always meets the current range
    return QAbstractScrollArea::event(event);
}

bool Tnicklistbox::viewportEvent(QEvent* event) {
    // Tool tips and viewport paints also get brought up to date before they read any row.
    catchUp();
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos());
        if (row < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), rowDetails(row), viewport(), rowRect(row));
        // The event is consumed so the base class shows no tip of its own.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void Tnicklistbox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void Tnicklistbox::scrollContentsBy(int, int) {
    // Rows are placed from topRow() at paint time, so a scroll only needs a repaint, not a pixel
    // move.
    viewport()->update();
}

void Tnicklistbox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Bots are set in italics: marked, without a symbol that could pass for a rank.
    QFont botFont = font();
    botFont.setItalic(true);
    const QPalette& colours = palette();
    const int height = itemHeight();
    const qreal ascent = QFontMetricsF(font()).ascent();
    // Only rows that meet the damaged rectangle are drawn, e.g. top 10, rectangle y 36 to 71, 18
    // px rows gives rows 12 to 13.
    const int first = topRow() + std::max(0, event->rect().top()) / height;
    const int last = topRow() + event->rect().bottom() / height;
    // The user's nick is asked once per paint and compared case-insensitively in ASCII.
    const std::string me = m_currentNick ? toLowerAscii(m_currentNick()) : std::string();
    // The count bound stops at the end of the list when the view reaches past the last row.
    for (int row = first; row <= last && static_cast<std::size_t>(row) < m_nicks.count(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        const NickList::Item& item = m_nicks.at(index);
        Colour back;
        Colour text;
        switch (m_nicks.group(index)) {
            case RankGroup::Operator:
                back = m_look.opBackColor;
                text = m_look.opTextColor;
                break;
            case RankGroup::Voiced:
                back = m_look.voiceBackColor;
                text = m_look.voiceTextColor;
                break;
            case RankGroup::Other:
                back = m_look.slimeBackColor;
                text = m_look.slimeTextColor;
                break;
            case RankGroup::Unknown:
                continue;  // an item of no known group is not drawn
        }
        // The user's own colour wins over nickColour, and the selection colours below win over
        // both.
        if (m_currentNick && toLowerAscii(item.nick) == me)
            text = m_look.meTextColor;
        else if (nickColour)
            text = nickColour(item.nick, back).value_or(text);
        if (item.selected) {
            back = m_look.selectBackColor;
            text = m_look.selectTextColor;
        }
        const QRect rect = rowRect(row);
        const QColor backColour = toQColor(back, colours);
        painter.fillRect(rect, backColour);
        const QColor textColour = toQColor(text, colours);
        // Dimming comes after the selection colours are chosen, so a selected away nick fades
        // toward the selection background.
        painter.setPen(item.away ? dimmed(textColour, backColour) : textColour);
        painter.setFont(item.bot ? botFont : font());
        // Drawn from the baseline: the plain text path, without a layout per row.
        painter.drawText(QPointF(rect.left() + 3, rect.top() + 2 + ascent), rowText(row));
    }
}

void Tnicklistbox::mousePressEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A left press starts a drag that mouseMoveEvent extends until the left button is
        // released; row is -1 when the press misses every row.
        m_selection.press(row, keysOf(event->modifiers()));
        m_dragging = true;
        scrollToRow(row);
    } else if (event->button() == Qt::RightButton) {
        // A right press sets the selection for the menu without starting a drag.
        m_selection.pressForMenu(row);
    }
    event->accept();
}

// The second press of a double click on the nick just pressed leaves the selection as it is.
void Tnicklistbox::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || row != m_selection.current()) mousePressEvent(event);
    event->accept();
}

void Tnicklistbox::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag begun by a left press in this box, with the button still held, moves the
    // selection; an empty list has no row to move to.
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || m_nicks.count() == 0) return;
    // Past the top or bottom edge the list scrolls a row at a time under the pointer.
    const int y = event->position().toPoint().y();
    QScrollBar& bar = *verticalScrollBar();
    if (y < 0) bar.setValue(bar.value() - 1);
    if (y >= viewport()->height()) bar.setValue(bar.value() + 1);
    // The pointer is clamped into the viewport, so above or below it picks the top or bottom
    // visible row, e.g. height 100 and y 250 give 99 / 18 = 5.
    const int inView = std::clamp(y, 0, std::max(0, viewport()->height() - 1)) / itemHeight();
    // Capped at the last item when the view reaches past the end of the list.
    const int row = std::min(topRow() + inView, static_cast<int>(m_nicks.count()) - 1);
    m_selection.dragTo(row);
}

void Tnicklistbox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragging = false;
}

void Tnicklistbox::keyPressEvent(QKeyEvent* event) {
    using Step = NickListSelection::Step;
    // Select-all is checked before the key switch, so its shortcut never falls through to finding.
    if (event->matches(QKeySequence::SelectAll)) {
        m_selection.selectAll();
        return;
    }
    const NickListSelection::Keys keys = keysOf(event->modifiers());
    std::optional<Step> step;
    switch (event->key()) {
        case Qt::Key_Up:
            step = Step::Up;
            break;
        case Qt::Key_Down:
            step = Step::Down;
            break;
        case Qt::Key_PageUp:
            step = Step::PageUp;
            break;
        case Qt::Key_PageDown:
            step = Step::PageDown;
            break;
        case Qt::Key_Home:
            step = Step::Home;
            break;
        case Qt::Key_End:
            step = Step::End;
            break;
        case Qt::Key_Space:
            m_selection.selectCurrent(keys);
            return;
        default:
            if (!typeToFind(*event)) QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // Page steps move by the number of rows that fully fit.
    m_selection.step(*step, rowsInView(), keys);
    showCurrent();
}

// Letters typed within the desktop's key interval of each other make one word to find.
bool Tnicklistbox::typeToFind(const QKeyEvent& event) {
    const QString text = event.text();
    // Keys with no printable text, or with Control, Alt or Meta held, are not typing; Shift is
    // allowed, so capitals can be typed.
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // With no earlier key, or after a gap longer than the interval, a new word starts; e.g. with a
    // 400 ms interval, "b" 200 ms after "a" finds "ab", but 600 ms after finds "b".
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedAt.start();
    m_typed += text.toStdString();
    m_selection.selectTyped(m_typed);
    showCurrent();
    return true;
}

}  // namespace nalvo
