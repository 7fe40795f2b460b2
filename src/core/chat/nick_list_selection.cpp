/*
 * Turns mouse presses, drags and keys into selection changes on a NickList, which keeps each
 * item's selected flag itself. The current and anchor nicks are held as strings and turned back
 * into rows on each use through the list's case-folded find, so a nick that has left yields -1,
 * and the Shift and drag paths then act as if no anchor were set. press must come before dragTo:
 * it records whether the drag adds to the selection and, on a row, sets the anchor the drag
 * extends from.
 */
#include "core/chat/nick_list_selection.h"

#include <algorithm>

#include "core/chat/nick_list.h"
#include "core/common/text.h"

namespace nalvo {

int NickListSelection::rowOf(const std::string& nick) const {
    // An empty nick, held before the first press, skips the lookup and gives -1.
    return nick.empty() ? -1 : m_nicks.find(nick);
}

std::string NickListSelection::nickAt(int row) const {
    // Callers pass only rows already checked against count() or returned by rowOf or clamped, so
    // the cast never sees a negative row.
    return m_nicks.at(static_cast<std::size_t>(row)).nick;
}

int NickListSelection::current() const {
    return rowOf(m_current);
}

void NickListSelection::selectOnly(int row) {
    const auto at = static_cast<std::size_t>(row);
    // A one-row range with othersCleared selects this row, unselects every other one and fires
    // selectionChanged at most once.
    m_nicks.setRangeSelected(at, at, true, true);
    m_current = m_anchor = nickAt(row);
}

void NickListSelection::press(int row, Keys keys) {
    // Set even for a press on no row, so dragTo always sees the modifier of the latest press.
    m_dragAdds = keys.control;
    if (row < 0 || static_cast<std::size_t>(row) >= m_nicks.count()) {
        // A plain press below the nicks drops the selection; a press with Ctrl or Shift keeps it.
        if (!keys.control && !keys.shift) m_nicks.clearSelection();
        return;
    }
    const int anchor = rowOf(m_anchor);
    // Shift without a listed anchor falls through to the Ctrl or plain case. The anchor stays put
    // so further Shift presses span again from it; Ctrl+Shift adds the span to what is selected.
    if (keys.shift && anchor >= 0) {
        m_nicks.setRangeSelected(static_cast<std::size_t>(anchor), static_cast<std::size_t>(row),
                                 true, !keys.control);
        m_current = nickAt(row);
    } else if (keys.control) {
        const auto at = static_cast<std::size_t>(row);
        m_nicks.setSelected(at, !m_nicks.at(at).selected);
        m_current = m_anchor = nickAt(row);
    } else {
        selectOnly(row);
    }
}

void NickListSelection::dragTo(int row) {
    const int anchor = rowOf(m_anchor);
    if (anchor < 0 || row < 0 || m_nicks.count() == 0) return;
    // A drag below the last row stops at the last nick.
    row = std::min(row, static_cast<int>(m_nicks.count()) - 1);
    // A Ctrl drag carries the anchor's new state over the rows; a plain one selects just them.
    const bool selected = !m_dragAdds || m_nicks.at(static_cast<std::size_t>(anchor)).selected;
    m_nicks.setRangeSelected(static_cast<std::size_t>(anchor), static_cast<std::size_t>(row),
                             selected, !m_dragAdds);
    m_current = nickAt(row);
}

void NickListSelection::pressForMenu(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_nicks.count()) return;
    if (!m_nicks.at(static_cast<std::size_t>(row)).selected) selectOnly(row);
}

void NickListSelection::step(Step step, int page, Keys keys) {
    const int count = static_cast<int>(m_nicks.count());
    if (count == 0) return;
    const int from = current();
    // A page of zero or less still moves one row.
    page = std::max(page, 1);
    int to = 0;
    switch (step) {
        case Step::Up:
            to = from - 1;
            break;
        case Step::Down:
            to = from + 1;
            break;
        case Step::PageUp:
            to = from - page;
            break;
        case Step::PageDown:
            to = from + page;
            break;
        case Step::Home:
            to = 0;
            break;
        case Step::End:
            to = count - 1;
            break;
    }
    if (from < 0 && step != Step::End) to = 0;  // no current nick yet: start at the top
    // Example: 10 nicks, current row 8, PageDown with a page of 5 gives 13, clamped to 9.
    to = std::clamp(to, 0, count - 1);
    const int anchor = rowOf(m_anchor);
    if (keys.shift && anchor >= 0) {
        m_nicks.setRangeSelected(static_cast<std::size_t>(anchor), static_cast<std::size_t>(to),
                                 true, !keys.control);
        m_current = nickAt(to);
    } else if (keys.control) {
        m_current = nickAt(to);
    } else {
        selectOnly(to);
    }
}

void NickListSelection::selectCurrent(Keys keys) {
    const int row = current();
    if (row < 0) return;
    if (keys.control) {
        const auto at = static_cast<std::size_t>(row);
        m_nicks.setSelected(at, !m_nicks.at(at).selected);
        // The toggled nick becomes the anchor for a later Shift range.
        m_anchor = m_current;
    } else {
        selectOnly(row);
    }
}

void NickListSelection::selectTyped(std::string_view typed) {
    const std::size_t count = m_nicks.count();
    if (typed.empty() || count == 0) return;
    const std::string wanted = toLowerAscii(typed);
    const int from = current();
    // Example: current row 1 holds "bob" and row 2 "bea"; typing "b" starts at row 2 and picks
    // bea, while "bo" starts at row 1 and keeps bob.
    const std::size_t start =
        from < 0 ? 0 : static_cast<std::size_t>(from) + (typed.size() == 1 ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        // The modulo wraps past the last row back to row 0; when no nick matches, nothing changes.
        const std::size_t row = (start + i) % count;
        if (toLowerAscii(m_nicks.at(row).nick).starts_with(wanted))
            return selectOnly(static_cast<int>(row));
    }
}

void NickListSelection::selectAll() {
    if (m_nicks.count() > 0) m_nicks.setRangeSelected(0, m_nicks.count() - 1, true, true);
}

}  // namespace nalvo
