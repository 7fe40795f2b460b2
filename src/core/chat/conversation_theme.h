#pragma once

#include <string>

#include "core/chat/entry_look.h"
#include "core/chat/nick_list_look.h"

namespace nalvo {

/// What a conversation wears of its theme besides its chat view's look: the theme's name and
/// notes for "Show Theme Info", the errors of its last load, and the looks of the nick list
/// and the entry box.
struct ConversationTheme {
    std::string name;
    std::string author;
    std::string description;
    std::string errors;  ///< messages, each followed by 0x01
    NickListLook nickList;
    EntryLook entry;
};

}  // namespace nalvo
