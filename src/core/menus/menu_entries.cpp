/*
 * Holds the fixed table that describes the conversation menu: each entry's parent, its label with
 * an "&" mnemonic, and whether a separator precedes it. All lookups scan this table linearly. A
 * caller builds the menu from menuEntrySpecs in table order, uses isSubmenu to decide which
 * entries open a submenu, and uses menuCaption to match what the user reads. Table order matters:
 * a submenu's row comes before the rows that hang under it.
 */
#include "core/menus/menu_entries.h"

#include <array>
#include <string>

namespace nalvo {
namespace {

using E = MenuEntry;

// Mnemonics are unique within each submenu, so a key press always picks one entry.
constexpr std::array kSpecs{
    MenuEntrySpec{E::Misc, E::None, "&Misc"},
    MenuEntrySpec{E::ChangeTheme, E::Misc, "Change &Theme..."},
    MenuEntrySpec{E::ShowThemeInfo, E::Misc, "Show Theme &Info"},
    MenuEntrySpec{E::SendTheme, E::Misc, "&Send Theme..."},
    MenuEntrySpec{E::ShowTopic, E::Misc, "Show T&opic", true},
    MenuEntrySpec{E::LogToFile, E::Misc, "&Log to File"},
    MenuEntrySpec{E::Sound, E::None, "S&ound"},
    MenuEntrySpec{E::EnableSound, E::Sound, "&Enable for this Chat"},
    MenuEntrySpec{E::PlaySoundToUser, E::Sound, "Play Sound to &User", true},
    MenuEntrySpec{E::PlaySoundToChannel, E::Sound, "Play Sound to &Channel"},
    MenuEntrySpec{E::SampleSound, E::Sound, "S&ample a Sound"},
    MenuEntrySpec{E::SendFile, E::None, "Send &File...", true},
    MenuEntrySpec{E::DccChat, E::None, "&DCC Chat"},
    MenuEntrySpec{E::PrivateChat, E::None, "&Private Chat"},
    MenuEntrySpec{E::Channel, E::None, "C&hannel", true},
    MenuEntrySpec{E::Topic, E::Channel, "&Topic..."},
    MenuEntrySpec{E::Password, E::Channel, "&Password..."},
    MenuEntrySpec{E::UserLimit, E::Channel, "User &Limit..."},
    MenuEntrySpec{E::NoOutsideMessages, E::Channel, "&No Outside Messages", true},
    MenuEntrySpec{E::TopicByOps, E::Channel, "Topic &by Ops Only"},
    MenuEntrySpec{E::InvitationOnly, E::Channel, "&Invitation Only"},
    MenuEntrySpec{E::Moderated, E::Channel, "&Moderated"},
    MenuEntrySpec{E::PrivateMode, E::Channel, "P&rivate"},
    MenuEntrySpec{E::Secret, E::Channel, "&Secret"},
    MenuEntrySpec{E::User, E::None, "&User"},
    MenuEntrySpec{E::GiveOps, E::User, "Give &Ops"},
    MenuEntrySpec{E::RemoveOps, E::User, "&Remove Ops"},
    MenuEntrySpec{E::GiveVoice, E::User, "Give &Voice"},
    MenuEntrySpec{E::RemoveVoice, E::User, "R&emove Voice"},
    MenuEntrySpec{E::Kick, E::User, "&Kick", true},
    MenuEntrySpec{E::KickBan, E::User, "K&ick-Ban"},
    MenuEntrySpec{E::Ban, E::User, "&Ban"},
    MenuEntrySpec{E::ShowBanList, E::User, "Show Ban &List"},
    MenuEntrySpec{E::Ignore, E::User, "I&gnore", true},
    MenuEntrySpec{E::Ignore5, E::Ignore, "&5 minutes"},
    MenuEntrySpec{E::Ignore10, E::Ignore, "&10 minutes"},
    MenuEntrySpec{E::Ignore30, E::Ignore, "&30 minutes"},
    MenuEntrySpec{E::Ignore60, E::Ignore, "&60 minutes"},
    MenuEntrySpec{E::IgnorePermanent, E::Ignore, "&Permanent"},
    MenuEntrySpec{E::RefreshUserList, E::User, "Re&fresh User List", true},
    MenuEntrySpec{E::Inquire, E::None, "&Inquire"},
    MenuEntrySpec{E::Ping, E::Inquire, "&Ping"},
    MenuEntrySpec{E::Version, E::Inquire, "&Version"},
    MenuEntrySpec{E::WhoIs, E::Inquire, "&Who Is"},
    MenuEntrySpec{E::Time, E::Inquire, "&Time"},
    MenuEntrySpec{E::All, E::Inquire, "&All"},
    MenuEntrySpec{E::LookupIp, E::Inquire, "&Lookup IP", true},
    MenuEntrySpec{E::Clear, E::None, "&Clear", true},
    MenuEntrySpec{E::Untile, E::None, "Un&tile"},
    MenuEntrySpec{E::ServerMessages, E::None, "Server M&essages"},
    MenuEntrySpec{E::HideAll, E::ServerMessages, "&Hide All"},
    MenuEntrySpec{E::Joins, E::ServerMessages, "&Joins", true},
    MenuEntrySpec{E::Parts, E::ServerMessages, "&Parts"},
    MenuEntrySpec{E::Quits, E::ServerMessages, "&Quits"},
    MenuEntrySpec{E::Leave, E::None, "&Leave", true},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const MenuEntrySpec> menuEntrySpecs() {
    return kSpecs;
}

// Returns the first matching row.
const MenuEntrySpec& menuEntrySpec(MenuEntry entry) {
    for (const MenuEntrySpec& spec : kSpecs)
        if (spec.entry == entry) return spec;
    // Reached for None, which has no row, and for any other value missing from the table; the
    // first row (Misc) comes back.
    return kSpecs.front();
}

std::string menuCaption(MenuEntry entry) {
    std::string caption;
    // Every "&" is dropped: "Change &Theme..." becomes "Change Theme..." and "K&ick-Ban" becomes
    // "Kick-Ban".
    for (const char c : menuEntrySpec(entry).label)
        if (c != '&') caption += c;
    return caption;
}

// True for Misc, Sound, Channel, User, Ignore, Inquire and ServerMessages, the parents used in the
// table; also true for None, since top-level rows name it as parent.
bool isSubmenu(MenuEntry entry) {
    for (const MenuEntrySpec& spec : kSpecs)
        if (spec.parent == entry) return true;
    return false;
}

}  // namespace nalvo
