/*
 * Builds the open-time look of the conversation menu from a conversation record. It starts with a
 * default state for every entry in the table, then sets check marks from the record's flags. For a
 * channel, it enables the operator entries according to the user's status. For a chat, it hides
 * channel-only entries instead. The const lookup answers entries that were never stored with a
 * shown, enabled default.
 */
#include "core/menus/menu_state.h"

#include <initializer_list>

#include "core/chat/tpickeritem.h"

namespace nalvo {
namespace {

using E = MenuEntry;

// Entries that need the user's operator status in a channel.
constexpr std::initializer_list<E> kOperatorEntries = {
    E::GiveOps,    E::RemoveOps,      E::GiveVoice, E::RemoveVoice,
    E::Kick,       E::KickBan,        E::Ban,       E::NoOutsideMessages,
    E::TopicByOps, E::InvitationOnly, E::Moderated, E::PrivateMode,
    E::Secret,     E::Password,       E::UserLimit};

// Entries that act on a channel only; a private or DCC chat hides them.
constexpr std::initializer_list<E> kChannelOnly = {
    E::Channel,        E::ServerMessages, E::ShowTopic, E::PlaySoundToChannel,
    E::GiveOps,        E::RemoveOps,      E::GiveVoice, E::RemoveVoice,
    E::Kick,           E::KickBan,        E::Ban,       E::ShowBanList,
    E::RefreshUserList};

// Marks the entry as checkable as well, so an unchecked entry still shows as a toggle.
void check(MenuState& state, E entry, bool on) {
    state[entry].checkable = true;
    state[entry].checked = on;
}

}  // namespace

const MenuEntryState& MenuState::operator[](MenuEntry entry) const {
    // A single static default (visible, enabled, unchecked) answers every entry missing from the
    // map.
    static const MenuEntryState kShown;
    const auto found = m_states.find(entry);
    return found == m_states.end() ? kShown : found->second;
}

MenuState menuStateFor(const Tpickeritem& record) {
    MenuState state;
    // Stores a default for every listed entry, so the map holds the whole menu.
    for (const MenuEntrySpec& spec : menuEntrySpecs())
        state[spec.entry] = {};
    check(state, E::EnableSound, record.soundon);
    check(state, E::LogToFile, record.log.isLogging());
    state[E::Untile].visible = record.isTile();

    // The channel branch returns early, so none of the chat hiding below applies to a channel.
    if (record.classCode == ConversationClass::Channel) {
        check(state, E::Joins, !record.hidejoins);
        check(state, E::Parts, !record.hideparts);
        check(state, E::Quits, !record.hidequits);
        check(state, E::NoOutsideMessages, record.noexternal);
        check(state, E::TopicByOps, record.topicops);
        check(state, E::InvitationOnly, record.inviteonly);
        check(state, E::Moderated, record.moderated);
        check(state, E::PrivateMode, record.privatemode);
        check(state, E::Secret, record.secretmode);
        const bool op = record.mystatus == MyStatus::Op;
        for (const E entry : kOperatorEntries)
            state[entry].enabled = op;
        // Example: a non-operator sees "Topic..." enabled only while topicops is off.
        state[E::Topic].enabled = op || !record.topicops;
        return state;
    }
    for (const E entry : kChannelOnly)
        state[entry].visible = false;
    // A DCC chat offers Private Chat and a private chat offers DCC Chat; any other non-channel
    // class hides both.
    state[E::PrivateChat].visible = record.classCode == ConversationClass::Dcc;
    state[E::DccChat].visible = record.classCode == ConversationClass::Private;
    return state;
}

}  // namespace nalvo
