#include "core/chat/picker_state.h"

#include <algorithm>
#include <cmath>

#include "core/chat/conversation_registry.h"

namespace nalvo {

namespace {
// Pointer zones of a row: near the left edge no row is under the pointer, near the right
// edge (over the scroll buttons) movement changes nothing.
constexpr int kFixedLeftEdge = 2;
constexpr int kConversationLeftEdge = 15;
constexpr int kRightEdge = 8;
}  // namespace

PickerState::PickerState(ConversationRegistry& registry) : m_registry(registry) {}

int PickerState::visibleRows() const {
    return static_cast<int>(std::lround(static_cast<double>(m_height) / kRowHeight));
}

std::optional<std::size_t> PickerState::indexAtY(int y) const {
    if (y < 0) return std::nullopt;
    const std::size_t index = m_topRow + static_cast<std::size_t>(y / kRowHeight);
    if (index >= m_registry.count()) return std::nullopt;
    return index;
}

void PickerState::scrollerUp() {
    if (m_topRow == 0) return;
    --m_topRow;
    repaintNeeded();
}

// Scrolling stops once the last row is visible, also when every row fits already.
void PickerState::scrollerDown() {
    const auto visible = static_cast<std::size_t>(std::max(visibleRows(), 0));
    if (m_topRow + visible >= m_registry.count()) return;
    ++m_topRow;
    repaintNeeded();
}

bool PickerState::scrollButtonsShown() const {
    return m_registry.count() > static_cast<std::size_t>(std::max(visibleRows(), 0)) ||
           m_topRow != 0;
}

void PickerState::mouseMove(int x, int y, int width) {
    if (x >= width - kRightEdge) return;
    const std::optional<std::size_t> index = indexAtY(y);
    std::optional<std::size_t> hover = index;
    std::uint64_t frame = 0;
    if (index) {
        const Tpickeritem& record = m_registry.at(*index);
        if (x < (record.isFixed() ? kFixedLeftEdge : kConversationLeftEdge)) hover.reset();
        if (record.isTile()) frame = record.id();
    }
    setHover(hover);
    setTileFrame(frame);
}

void PickerState::mouseLeave() {
    setHover(std::nullopt);
    setTileFrame(0);
}

void PickerState::setHover(std::optional<std::size_t> index) {
    bool changed = false;
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        Tpickeritem& record = m_registry.at(i);
        if (index == i && record.pickerstate == RowState::Hidden) {
            record.pickerstate = RowState::Hover;
            changed = true;
        } else if (index != i && record.pickerstate == RowState::Hover) {
            record.pickerstate = RowState::Hidden;
            changed = true;
        }
    }
    if (changed) repaintNeeded();
}

void PickerState::setTileFrame(std::uint64_t id) {
    if (m_tileFrame == id) return;
    m_tileFrame = id;
    tileFrameChanged();
}

void PickerState::leftClick(std::size_t index, bool control) {
    if (index >= m_registry.count()) return;
    Tpickeritem& record = m_registry.at(index);
    if (control && !record.isFixed()) {
        leaveRequested(record);
        return;
    }
    if (record.isTile()) {
        // The tiles come back; a conversation shown over them is hidden again.
        if (Tpickeritem* shown = inState(RowState::Shown)) shown->active = false;
        m_shown = 0;
        displayChanged();
        return;
    }
    if (record.pickerstate != RowState::Shown) {
        for (std::size_t i = 0; i < m_registry.count(); ++i) {
            Tpickeritem& other = m_registry.at(i);
            if (i == index || other.isTile()) continue;
            other.pickerstate = RowState::Hidden;
            other.active = false;
        }
        record.pickerstate = RowState::Shown;
    }
    show(record);
    repaintNeeded();
    displayChanged();
    focusRequested(record.id());
}

void PickerState::show(Tpickeritem& record) {
    const bool marked = record.newtext;
    record.newtext = false;
    record.active = true;
    m_shown = record.id();
    if (marked) m_registry.rowChanged(record.id());
}

void PickerState::rightClick(std::size_t index) {
    if (index >= m_registry.count()) return;
    Tpickeritem& record = m_registry.at(index);
    if (record.pickerstate == RowState::Hover)
        addTile(record);
    else if (record.isTile())
        removeTile(record);
}

void PickerState::addTile(Tpickeritem& record) {
    if (inState(RowState::LastTile)) return;
    if (tileCount() == 0) {
        if (Tpickeritem* shown = inState(RowState::Shown)) shown->pickerstate = RowState::FirstTile;
    } else if (Tpickeritem* shown = inState(RowState::Shown)) {
        shown->active = false;  // hidden under the tiles
    }
    record.pickerstate = tileState(highestTile() + 1);
    const bool marked = record.newtext;
    record.newtext = false;
    record.active = true;
    m_shown = 0;
    if (marked) m_registry.rowChanged(record.id());
    repaintNeeded();
    displayChanged();
}

void PickerState::removeTile(Tpickeritem& record) {
    const RowState removed = record.pickerstate;
    record.pickerstate = RowState::Hover;
    record.active = false;
    if (m_tileFrame == record.id()) setTileFrame(0);
    afterTileRemoved(removed);
}

void PickerState::afterTileRemoved(RowState removedState) {
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        Tpickeritem& other = m_registry.at(i);
        if (other.isTile() && other.pickerstate > removedState)
            other.pickerstate = tileState(tileNumber(other.pickerstate) - 1);
    }
    Tpickeritem* shown = inState(RowState::Shown);
    const int remaining = tileCount();
    if (remaining == 1) {
        Tpickeritem* last = inState(RowState::FirstTile);
        if (shown) {
            last->pickerstate = RowState::Hidden;
            last->active = false;
            show(*shown);
        } else {
            last->pickerstate = RowState::Shown;
            show(*last);
        }
    } else if (remaining == 0) {
        if (shown)
            show(*shown);
        else
            m_shown = 0;
    } else if (shown) {
        shown->active = false;
        m_shown = 0;
    }
    repaintNeeded();
    displayChanged();
}

void PickerState::forget(Tpickeritem& record) {
    if (m_tileFrame == record.id()) setTileFrame(0);
    if (m_shown == record.id()) {
        m_shown = 0;
        displayChanged();
    }
    if (!record.isTile()) return;
    // Closed without untiling (a teardown): the tiles after it move up.
    const RowState removed = record.pickerstate;
    record.pickerstate = RowState::Hidden;
    afterTileRemoved(removed);
}

void PickerState::reset() {
    setHover(std::nullopt);
    setTileFrame(0);
    m_topRow = 0;
    repaintNeeded();
}

std::vector<std::uint64_t> PickerState::tiles() const {
    std::vector<std::pair<int, std::uint64_t>> tiled;
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        const Tpickeritem& record = m_registry.at(i);
        if (record.isTile()) tiled.emplace_back(tileNumber(record.pickerstate), record.id());
    }
    std::sort(tiled.begin(), tiled.end());
    std::vector<std::uint64_t> ids;
    ids.reserve(tiled.size());
    for (const auto& [number, id] : tiled)
        ids.push_back(id);
    return ids;
}

std::vector<PanePlacement> PickerState::placements(int width, int height) const {
    if (m_shown != 0) return {{m_shown, {0, 0, width, height}}};
    const std::vector<std::uint64_t> ids = tiles();
    const std::vector<PaneRect> rects = tileLayout(static_cast<int>(ids.size()), width, height);
    std::vector<PanePlacement> out;
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back({ids[i], rects[i]});
    return out;
}

Tpickeritem* PickerState::inState(RowState state) const {
    for (std::size_t i = 0; i < m_registry.count(); ++i)
        if (m_registry.at(i).pickerstate == state) return &m_registry.at(i);
    return nullptr;
}

int PickerState::tileCount() const {
    int count = 0;
    for (std::size_t i = 0; i < m_registry.count(); ++i)
        if (m_registry.at(i).isTile()) ++count;
    return count;
}

int PickerState::highestTile() const {
    int highest = 0;
    for (std::size_t i = 0; i < m_registry.count(); ++i)
        highest = std::max(highest, tileNumber(m_registry.at(i).pickerstate));
    return highest;
}

}  // namespace nalvo
