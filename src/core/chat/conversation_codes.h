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

/// Display states of a picker row (a record's `pickerstate`).
struct RowState {
    static constexpr int kHidden = 0;
    static constexpr int kHover = 1;  // under the mouse pointer
    static constexpr int kShown = 2;  // filling the main area
    static constexpr int kFirstTile = 10;
    static constexpr int kLastTile = 17;  // tile 8

    static constexpr bool isTile(int state) { return state >= kFirstTile; }
};

}  // namespace nalvo
