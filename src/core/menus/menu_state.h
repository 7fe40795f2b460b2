#pragma once

#include <map>

#include "core/menus/menu_entries.h"

namespace nalvo {

class Tpickeritem;

/// How one entry looks while the menu is open.
struct MenuEntryState {
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;

    bool operator==(const MenuEntryState&) const = default;
};

/// The state of every entry of the conversation menu, read from the conversation when the
/// menu opens.
class MenuState {
  public:
    const MenuEntryState& operator[](MenuEntry entry) const;
    MenuEntryState& operator[](MenuEntry entry) { return m_states[entry]; }

  private:
    std::map<MenuEntry, MenuEntryState> m_states;
};

/// Visibility, check marks and enabled states for a channel, private chat or DCC chat:
/// operator entries need the user's own operator status, "Topic..." also opens to everyone
/// while the channel lets anybody set the topic; chats hide what only a channel has.
MenuState menuStateFor(const Tpickeritem& record);

}  // namespace nalvo
