/*
 * Keeps the picker's scroll position, folded network groups, hovered row, shown conversation and
 * tiles, while the per-row states live in the registry's records (pickerstate, active, newtext)
 * and are rewritten here. The listed rows are rebuilt from the registry on each query by rows(),
 * which yields ascending registry indices that rowOf, topRow, indexAtY and drawnBold search. A
 * left click shows one record filling the main area (m_shown), a right click on a hovered row
 * tiles it, and afterTileRemoved renumbers the tiles and decides what fills the area when one or
 * none remain. Each change is announced through the signals; placements gives the panes to lay
 * out.
 */
#include "core/chat/picker_state.h"

#include <algorithm>
#include <cmath>

#include "core/chat/conversation_registry.h"

namespace nalvo {

namespace {
// Pointer zones of a row: near the left edge no row is under the pointer, near the right
// edge (over the scroll buttons) movement changes nothing.
constexpr int kFixedLeftEdge = 2;
// Conversation rows are indented further than fixed entries, so their dead zone at the left is
// wider.
constexpr int kConversationLeftEdge = 15;
constexpr int kRightEdge = 8;
}  // namespace

PickerState::PickerState(ConversationRegistry& registry) : m_registry(registry) {}

int PickerState::visibleRows() const {
    // Rounds to the nearest row: 99 px is 4.5 rows and gives 5, so a half-cut row counts as
    // visible.
    return static_cast<int>(std::lround(static_cast<double>(m_height) / kRowHeight));
}

std::vector<std::size_t> PickerState::rows() const {
    std::vector<std::size_t> listed;
    listed.reserve(m_registry.count());
    // Set at each head row and kept until the next head; the head itself is always listed, and
    // only records of the folded network after it are skipped.
    std::optional<NetworkId> foldedGroup;  // the group walked through, while it is folded
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        const Tpickeritem& record = m_registry.at(i);
        if (headsGroup(record))
            foldedGroup = isFolded(record.network) ? std::optional(record.network) : std::nullopt;
        else if (foldedGroup && record.network == *foldedGroup)
            continue;
        // Indices are pushed in registry order, so the result is ascending, as lower_bound in
        // rowOf and binary_search in drawnBold need.
        listed.push_back(i);
    }
    return listed;
}

std::optional<std::size_t> PickerState::rowOf(std::size_t index) const {
    const std::vector<std::size_t> listed = rows();
    const auto at = std::ranges::lower_bound(listed, index);
    if (at == listed.end() || *at != index) return std::nullopt;
    return static_cast<std::size_t>(at - listed.begin());
}

bool PickerState::foldedAway(std::size_t index) const {
    return index < m_registry.count() && !rowOf(index);
}

std::size_t PickerState::topRow() const {
    const std::vector<std::size_t> listed = rows();
    if (listed.empty()) return 0;
    // m_topRow may lie past the rows left after a change; it is clamped to the last listed row
    // before becoming a registry index.
    return listed[std::min(m_topRow, listed.size() - 1)];
}

std::optional<std::size_t> PickerState::indexAtY(int y) const {
    if (y < 0) return std::nullopt;
    // Example: top row 3 and y 50 give row 3 + 50/22 = 5 among the listed rows, then its registry
    // index.
    const std::size_t row = m_topRow + static_cast<std::size_t>(y / kRowHeight);
    const std::vector<std::size_t> listed = rows();
    if (row >= listed.size()) return std::nullopt;
    return listed[row];
}

void PickerState::scrollerUp() {
    if (m_topRow == 0) return;
    --m_topRow;
    repaintNeeded();
}

// Scrolling stops once the last row is visible, also when every row fits already.
void PickerState::scrollerDown() {
    // A negative height counts as no visible rows. With 12 rows and 5 visible the top row stops at
    // 7.
    const auto visible = static_cast<std::size_t>(std::max(visibleRows(), 0));
    if (m_topRow + visible >= rows().size()) return;
    ++m_topRow;
    repaintNeeded();
}

bool PickerState::scrollButtonsShown() const {
    // Still shown while scrolled down, so the user can scroll back after rows were folded away.
    return rows().size() > static_cast<std::size_t>(std::max(visibleRows(), 0)) || m_topRow != 0;
}

bool PickerState::headsGroup(const Tpickeritem& record) {
    return record.kind == PickerKind::ServerMessages && record.network != kFirstNetwork;
}

bool PickerState::isFolded(NetworkId network) const {
    return std::ranges::find(m_folded, network) != m_folded.end();
}

void PickerState::setFolded(NetworkId network, bool folded) {
    // Returning when nothing changes keeps each network at most once in m_folded.
    if (network == kFirstNetwork || isFolded(network) == folded) return;
    if (folded)
        m_folded.push_back(network);
    else
        std::erase(m_folded, network);
    // Rows folded away below the top leave no empty space at the bottom.
    const std::size_t count = rows().size();
    const auto visible = static_cast<std::size_t>(std::max(visibleRows(), 0));
    // Example: 20 rows, 5 visible, top row 15; a fold leaving 8 rows sets the top row to 3.
    m_topRow = std::min(m_topRow, count > visible ? count - visible : 0);
    repaintNeeded();
}

std::optional<NetworkId> PickerState::foldMarkAt(int x, int y, int width) const {
    const int right = width - kFoldMarkRightMargin;
    // Example: width 200 puts the mark over x 176 to 187.
    if (x < right - kFoldMarkWidth || x >= right) return std::nullopt;
    const std::optional<std::size_t> index = indexAtY(y);
    if (!index || !headsGroup(m_registry.at(*index))) return std::nullopt;
    return m_registry.at(*index).network;
}

bool PickerState::drawnBold(const Tpickeritem& record) const {
    if (record.newtext) return true;
    // A folded head turns bold when a record of its network that is not listed has new text.
    if (!headsGroup(record) || !isFolded(record.network)) return false;
    const std::vector<std::size_t> listed = rows();
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        const Tpickeritem& other = m_registry.at(i);
        if (other.network == record.network && other.newtext &&
            !std::ranges::binary_search(listed, i))
            return true;
    }
    return false;
}

void PickerState::mouseMove(int x, int y, int width) {
    // Over the scroll buttons the hovered row and tile frame stay as they were.
    if (x >= width - kRightEdge) return;
    const std::optional<std::size_t> index = indexAtY(y);
    std::optional<std::size_t> hover = index;
    std::uint64_t frame = 0;
    if (index) {
        const Tpickeritem& record = m_registry.at(*index);
        // In the left dead zone no row is hovered, yet a tile's pane still gets the frame.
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
    // Only a Hidden row becomes Hover and only a Hover row returns to Hidden; shown and tiled rows
    // keep their states. An empty index equals no i, so it clears every hover.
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
    // A control+click on a fixed entry closes nothing and goes on as a plain click.
    if (control && requestClose(record)) return;
    // Shown by a key or a join the user asked for: the shown row is listed again.
    if (foldedAway(index)) setFolded(record.network, false);
    if (record.isTile()) {
        // The tiles come back; a conversation shown over them is hidden again.
        if (Tpickeritem* shown = inState(RowState::Shown)) shown->active = false;
        m_shown = 0;
        displayChanged();
        return;
    }
    if (record.pickerstate != RowState::Shown) {
        // Every other non-tile record, hovered ones included, goes Hidden and inactive; tiles keep
        // their numbers for when the tiles come back.
        for (std::size_t i = 0; i < m_registry.count(); ++i) {
            Tpickeritem& other = m_registry.at(i);
            if (i == index || other.isTile()) continue;
            other.pickerstate = RowState::Hidden;
            other.active = false;
        }
        record.pickerstate = RowState::Shown;
    }
    // Reached also when the row was Shown already, so clicking a conversation hidden under the
    // tiles brings it back over them.
    show(record);
    repaintNeeded();
    displayChanged();
    focusRequested(record.id());
}

bool PickerState::requestClose(Tpickeritem& record) {
    if (headsGroup(record))
        closeNetworkRequested(record.network);
    else if (!record.isFixed())
        leaveRequested(record);
    else
        return false;
    return true;
}

void PickerState::show(Tpickeritem& record) {
    const bool marked = record.newtext;
    record.newtext = false;
    record.active = true;
    m_shown = record.id();
    // The registry hears of the row only when a new-text mark was really cleared.
    if (marked) m_registry.rowChanged(record.id());
}

void PickerState::rightClick(std::size_t index) {
    if (index >= m_registry.count()) return;
    Tpickeritem& record = m_registry.at(index);
    // A row is Hover only while it was Hidden under the pointer; right clicks on Shown rows or
    // other rows change nothing.
    if (record.pickerstate == RowState::Hover)
        addTile(record);
    else if (record.isTile())
        removeTile(record);
}

void PickerState::addTile(Tpickeritem& record) {
    // While a record is in the LastTile state the tiles are full and none is added.
    if (inState(RowState::LastTile)) return;
    if (tileCount() == 0) {
        // With no tiles yet, the shown conversation becomes the first tile and the new record
        // follows it.
        if (Tpickeritem* shown = inState(RowState::Shown)) shown->pickerstate = RowState::FirstTile;
    } else if (Tpickeritem* shown = inState(RowState::Shown)) {
        shown->active = false;  // hidden under the tiles
    }
    // Numbered one past the highest tile, so it comes last in tile order.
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
    // The row is under the pointer after the right click, so it goes back to Hover rather than
    // Hidden.
    record.pickerstate = RowState::Hover;
    record.active = false;
    if (m_tileFrame == record.id()) setTileFrame(0);
    afterTileRemoved(removed);
}

void PickerState::afterTileRemoved(RowState removedState) {
    for (std::size_t i = 0; i < m_registry.count(); ++i) {
        Tpickeritem& other = m_registry.at(i);
        // Tiles after the removed one move down one number, closing the gap: removing the second
        // of three makes the third the second.
        if (other.isTile() && other.pickerstate > removedState)
            other.pickerstate = tileState(tileNumber(other.pickerstate) - 1);
    }
    Tpickeritem* shown = inState(RowState::Shown);
    const int remaining = tileCount();
    // A lone tile is not kept tiled: a conversation hidden under the tiles is shown again and the
    // last tile goes Hidden, otherwise the last tile, now in the FirstTile state, becomes the
    // shown one.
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
    if (headsGroup(record)) std::erase(m_folded, record.network);
    if (m_tileFrame == record.id()) setTileFrame(0);
    // Otherwise placements would keep naming a pane whose record is leaving.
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
    // Pairs sort by tile number first, so the ids come out in tile order.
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
    // A shown record fills the whole area over any tiles; otherwise the tiles share it, and with
    // no tiles nothing is placed.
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
