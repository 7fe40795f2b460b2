#pragma once

namespace nalvo {

/// Kind codes of conversations; the numbers are the program's own and kept as they stand.
enum class PickerKind {
    ServerMessages = 1,
    Channel = 5,
    DccChat = 6,  // header of the DCC chats
    Dcc = 7,
    PrivateChat = 9,  // header of the private chats
    Private = 10,
    Files = 12,
    Settings = 19,
    PublicChat = 49,  // header of the channels
};

/// Class codes: what the finders test. Fixed entries are never closed.
enum class ConversationClass { Fixed = -1, Channel = 0, Private = 1, Dcc = 2 };

/// The user's own status in a channel: operator, voiced, or neither ("slime").
enum class MyStatus { Slime, Voice, Op };

/// Display states of a picker row (a record's `pickerstate`). Tiles 1 to 8 take the states
/// from FirstTile to LastTile in tile order.
enum class RowState {
    Hidden = 0,
    Hover = 1,  // under the mouse pointer
    Shown = 2,  // filling the main area
    FirstTile = 10,
    LastTile = 17,  // tile 8
};

constexpr bool isTileState(RowState state) {
    return state >= RowState::FirstTile;
}
/// The state of tile `number` (1 for the first tile).
constexpr RowState tileState(int number) {
    return static_cast<RowState>(static_cast<int>(RowState::FirstTile) + number - 1);
}
/// The tile number of a state, 0 for a row that is no tile.
constexpr int tileNumber(RowState state) {
    return isTileState(state) ? static_cast<int>(state) - static_cast<int>(RowState::FirstTile) + 1
                              : 0;
}

}  // namespace nalvo
