#pragma once

#include <string>
#include <string_view>

#include "core/chat/chat_look.h"
#include "core/chat/entry_look.h"
#include "core/chat/nick_list_look.h"

namespace nalvo {

/// One theme: its name (the file name without ".nth"), notes, and the looks it gives a
/// conversation's chat view, nick list and entry box.
struct Theme {
    std::string name;
    std::string author;
    std::string description;
    ChatLook chat;
    NickListLook nickList;
    EntryLook entry;

    bool operator==(const Theme&) const = default;
};

/// The name of the built-in theme that is never read from a file.
inline constexpr std::string_view kNewThemeName = "NewTheme1";

/// The built-in theme: white on black in "MS SANS SERIF" 8, the selection white on navy.
Theme newTheme();

}  // namespace nalvo
