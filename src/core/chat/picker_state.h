#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/chat/conversation_codes.h"
#include "core/chat/tile_layout.h"
#include "core/common/network_id.h"
#include "core/common/signal.h"

namespace nalvo {

class ConversationRegistry;
class Tpickeritem;

/// A pane the main area displays, and where.
struct PanePlacement {
    std::uint64_t id = 0;  ///< the record's id
    PaneRect rect;

    bool operator==(const PanePlacement&) const = default;
};

/// The picker's behaviour: rows of the registry from the top row, the pointer's row, clicks
/// that show, tile, untile and leave conversations, folding the networks' groups, and
/// scrolling. The picker widget paints the rows from the records' `pickerstate` and `newtext`,
/// forwards mouse input here and follows the signals; the main area places the panes that
/// `placements` names.
///
/// Each network after the first is a group at the end of the registry: its "Server Msgs." row
/// heads it and carries a fold mark, and while the group is folded its other rows are not
/// listed. Rows are counted among the listed ones; every index taken or given is a registry
/// index. With one network every record is listed, and rows and indices are the same.
class PickerState {
  public:
    static constexpr int kRowHeight = 22;
    static constexpr int kMaxTiles = 8;
    /// Indent of the captions of fixed entries and of conversations.
    static constexpr int kFixedIndent = 3;
    static constexpr int kConversationIndent = 13;
    /// The fold mark of a group's server row: this wide, with its right side this far from the
    /// right edge (left of the scroll buttons' column).
    static constexpr int kFoldMarkWidth = 12;
    static constexpr int kFoldMarkRightMargin = 12;

    explicit PickerState(ConversationRegistry& registry);

    // Rows and scrolling.
    /// The picker's height in pixels decides how many rows are visible.
    void setHeight(int height) { m_height = height; }
    int visibleRows() const;
    /// The registry indices of the rows listed, from the first row.
    std::vector<std::size_t> rows() const;
    /// The row of a registry index, counted from the first row; none when folded away.
    std::optional<std::size_t> rowOf(std::size_t index) const;
    /// The registry index of the top row.
    std::size_t topRow() const;
    /// The registry index of the row at a y position, or nothing below the last row.
    std::optional<std::size_t> indexAtY(int y) const;
    void scrollerUp();
    void scrollerDown();
    bool scrollButtonsShown() const;

    // Groups.
    /// The record heads a group that folds: a server row of a network after the first.
    static bool headsGroup(const Tpickeritem& record);
    bool isFolded(NetworkId network) const;
    /// Folds or unfolds a network's group; the first network's sections never fold.
    void setFolded(NetworkId network, bool folded);
    void toggleFold(NetworkId network) { setFolded(network, !isFolded(network)); }
    /// The network whose fold mark is at x, y in a picker `width` pixels wide, if any.
    std::optional<NetworkId> foldMarkAt(int x, int y, int width) const;
    /// The row's caption is bold: its record has new text, or it heads a folded group where a
    /// conversation has.
    bool drawnBold(const Tpickeritem& record) const;

    // Mouse input; indices are registry indices.
    /// The pointer moved to x, y in a picker `width` pixels wide.
    void mouseMove(int x, int y, int width);
    void mouseLeave();
    /// A left click; with control held on a conversation the user leaves it (`leaveRequested`),
    /// on the server row heading a group the user closes its network (`closeNetworkRequested`).
    /// A conversation of a folded group that gets shown unfolds the group.
    void leftClick(std::size_t index, bool control = false);
    /// A right click: adds the row under the pointer as a tile, or removes a tile.
    void rightClick(std::size_t index);
    /// The user closes a row (a control+click, a key): asks to leave a conversation or to
    /// close the network a group's server row heads. False for a fixed entry, which stays.
    bool requestClose(Tpickeritem& record);

    // What the main area displays.
    /// The record displayed filling the main area (0 when the tiles or nothing are displayed).
    std::uint64_t shownPane() const { return m_shown; }
    /// The tiled records in tile order.
    std::vector<std::uint64_t> tiles() const;
    /// The panes to display in a main area of width × height; every other pane is hidden.
    std::vector<PanePlacement> placements(int width, int height) const;
    /// The tile whose pane gets the hover frame (the pointer is over its row), 0 for none.
    std::uint64_t tileFrame() const { return m_tileFrame; }

    /// After a conversation closed: no row under the pointer, top row 0, repaint.
    void reset();
    /// A record is leaving the registry: forget it and close the gap it leaves in the tiles.
    void forget(Tpickeritem& record);

    /// The rows need painting again.
    Signal<> repaintNeeded;
    /// What `placements` returns has changed.
    Signal<> displayChanged;
    /// The entry box of this record takes the keyboard focus.
    Signal<std::uint64_t> focusRequested;
    /// `tileFrame` changed.
    Signal<> tileFrameChanged;
    /// The user leaves this conversation (control+click on its row): a channel is left with
    /// its PART, a chat closed. Leaving belongs to the commands, which follow this signal.
    Signal<Tpickeritem&> leaveRequested;
    /// The user closes this network (control+click on the server row heading its group). The
    /// network is closed once the user confirms, by whoever follows this signal.
    Signal<NetworkId> closeNetworkRequested;

  private:
    Tpickeritem* inState(RowState state) const;
    int tileCount() const;
    /// The number of the last tile, 0 without tiles.
    int highestTile() const;
    void show(Tpickeritem& record);
    void addTile(Tpickeritem& record);
    void removeTile(Tpickeritem& record);
    void afterTileRemoved(RowState removedState);
    void setHover(std::optional<std::size_t> index);
    void setTileFrame(std::uint64_t id);
    // The record is listed in no row: a conversation of a folded group.
    bool foldedAway(std::size_t index) const;

    ConversationRegistry& m_registry;
    int m_height = 0;
    std::size_t m_topRow = 0;  // counted among the rows listed
    std::vector<NetworkId> m_folded;
    std::uint64_t m_shown = 0;
    std::uint64_t m_tileFrame = 0;
};

}  // namespace nalvo
