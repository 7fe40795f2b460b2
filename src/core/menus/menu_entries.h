#pragma once

#include <span>
#include <string_view>

namespace nalvo {

/// The entries of the conversation menu, submenus included, in the order they are shown.
enum class MenuEntry {
    None,  ///< the menu itself: parent of the top-level entries
    Misc,
    ChangeTheme,
    ShowThemeInfo,
    SendTheme,
    ShowTopic,
    LogToFile,
    Sound,
    EnableSound,
    PlaySoundToUser,
    PlaySoundToChannel,
    SampleSound,
    SendFile,
    DccChat,
    PrivateChat,
    Channel,
    Topic,
    Password,
    UserLimit,
    NoOutsideMessages,
    TopicByOps,
    InvitationOnly,
    Moderated,
    PrivateMode,
    Secret,
    User,
    GiveOps,
    RemoveOps,
    GiveVoice,
    RemoveVoice,
    Kick,
    KickBan,
    Ban,
    ShowBanList,
    Ignore,
    Ignore5,
    Ignore10,
    Ignore30,
    Ignore60,
    IgnorePermanent,
    RefreshUserList,
    Inquire,
    Ping,
    Version,
    WhoIs,
    Time,
    All,
    LookupIp,
    Clear,
    Untile,
    ServerMessages,
    HideAll,
    Joins,
    Parts,
    Quits,
    Leave,
};

/// How one entry is shown: where it hangs, its caption with the "&" before its keyboard
/// mnemonic, and whether a separator line comes before it.
struct MenuEntrySpec {
    MenuEntry entry;
    MenuEntry parent;
    std::string_view label;
    bool separatorBefore = false;
};

/// Every entry in menu order; a submenu is listed before its own entries.
std::span<const MenuEntrySpec> menuEntrySpecs();
/// The label, place and separator of one entry (never None).
const MenuEntrySpec& menuEntrySpec(MenuEntry entry);
/// The caption as the user reads it: the label without its "&".
std::string menuCaption(MenuEntry entry);
/// Whether choosing the entry opens a submenu rather than acting.
bool isSubmenu(MenuEntry entry);

}  // namespace nalvo
