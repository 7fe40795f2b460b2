#include "core/menus/conversation_menu.h"
#include "core/common/wiring.h"

#include <algorithm>

#include "core/chat/conversation_registry.h"
#include "core/chat/mirc_codes.h"
#include "core/commands/pending_requests.h"
#include "core/menus/menu_dialogs.h"
#include "core/menus/menu_modifications.h"
#include "core/net/irc_session.h"
#include "core/settings/settings.h"
#include "core/themes/themes.h"

namespace nalvo {
namespace {

using E = MenuEntry;

constexpr char kCtcp = '\x01';

struct ModeEntry {
    E entry;
    char letter;
    const char* name;
};

constexpr ModeEntry kModes[] = {
    {E::NoOutsideMessages, 'n', "No Outside Messages"},
    {E::TopicByOps, 't', "Topic by Ops Only"},
    {E::InvitationOnly, 'i', "Invitation Only"},
    {E::Moderated, 'm', "Moderated"},
    {E::PrivateMode, 'p', "Private"},
    {E::Secret, 's', "Secret"},
};

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A folder as the senders want it: with its trailing separator.
std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

ConversationMenu::ConversationMenu(Parts parts)
    : m_parts(std::move(parts)),
      m_dialogs(&cancellingMenuDialogs()),
      m_sendFolder(m_parts.programFolder.string()) {
    requireWired("ConversationMenu", {{"sessionOf", bool(m_parts.sessionOf)},
                                      {"requestsOf", bool(m_parts.requestsOf)},
                                      {"leave", bool(m_parts.leave)},
                                      {"runcommand", bool(m_parts.runcommand)},
                                      {"startprivatechat", bool(m_parts.startprivatechat)},
                                      {"startdccchat", bool(m_parts.startdccchat)},
                                      {"sendfile", bool(m_parts.sendfile)},
                                      {"playSound", bool(m_parts.playSound)},
                                      {"expandplaceholders", bool(m_parts.expandplaceholders)}});
}

std::optional<MenuState> ConversationMenu::open(std::uint64_t conversationId) {
    Tpickeritem* found = m_parts.conversations.findbypanel(conversationId);
    if (!found || found->isFixed()) return std::nullopt;
    m_conversation = conversationId;
    return menuStateFor(*found);
}

Tpickeritem* ConversationMenu::current() const {
    return m_conversation == 0 ? nullptr : m_parts.conversations.findbypanel(m_conversation);
}

std::vector<std::string> ConversationMenu::nicks(const Tpickeritem& record) const {
    if (record.classCode != ConversationClass::Channel) return {record.nick};
    return record.nicklist ? record.nicklist->selectedNicks() : std::vector<std::string>{};
}

void ConversationMenu::notice(Tpickeritem& record, const std::string& text) {
    m_parts.conversations.addline(record, text, TextStyle::Server);
}

void ConversationMenu::send(const Tpickeritem& record, std::string_view command,
                            const std::vector<std::string>& params, LastParam last) {
    sendMessage(m_parts.sessionOf(record), command, params, last);
}

void ConversationMenu::choose(MenuEntry entry) {
    Tpickeritem* found = current();
    if (!found || isSubmenu(entry)) return;
    const MenuState states = menuStateFor(*found);
    // Hidden or greyed entries cannot be chosen; a key press must not reach them either.
    if (!states[entry].visible || !states[entry].enabled) return;
    chooseIn(*found, entry);
}

void ConversationMenu::chooseIn(Tpickeritem& record, MenuEntry entry) {
    const std::string& channel = record.channel;
    const std::vector<std::string> selected = nicks(record);
    const std::string first = selected.empty() ? std::string() : selected.front();
    switch (entry) {
        case E::Leave:
            m_parts.leave(record);
            return;
        case E::Clear:
            if (record.chatview) record.chatview->clear();
            return;
        case E::Untile:
            if (record.isTile())
                m_parts.conversations.picker().rightClick(
                    static_cast<std::size_t>(m_parts.conversations.indexOf(record)));
            return;
        case E::LogToFile:
            if (record.log.isLogging())
                m_parts.conversations.stopLogging(record);
            else
                m_parts.conversations.startLogging(record);
            return;
        case E::EnableSound:
            record.soundon = !record.soundon;
            return;
        case E::ShowTopic:
            notice(record, "TOPIC: " + record.topic);
            return;
        case E::ChangeTheme:
            changeTheme(record);
            return;
        case E::ShowThemeInfo:
            showThemeInfo(record);
            return;
        case E::SendTheme:
            sendTheme(record);
            return;
        case E::PlaySoundToUser:
        case E::PlaySoundToChannel:
        case E::SampleSound:
            playSound(record, entry);
            return;
        case E::SendFile:
            sendFiles(record);
            return;
        case E::DccChat:
            if (!first.empty()) m_parts.startdccchat(record, first);
            return;
        case E::PrivateChat:
            if (!first.empty()) m_parts.startprivatechat(record, first);
            return;
        case E::WhoIs:
        case E::Version:
        case E::Ping:
        case E::Time:
        case E::All:
        case E::LookupIp:
            inquire(record, entry);
            return;
        case E::Ignore5:
        case E::Ignore10:
        case E::Ignore30:
        case E::Ignore60:
        case E::IgnorePermanent:
        case E::KickBan:
        case E::Ban:
            prepare(record, entry);
            return;
        case E::Kick:
            if (!first.empty()) send(record, "Kick", {channel, first}, LastParam::Text);
            return;
        case E::GiveOps:
        case E::RemoveOps:
        case E::GiveVoice:
        case E::RemoveVoice: {
            const char* change = entry == E::GiveOps     ? "+o"
                                 : entry == E::RemoveOps ? "-o"
                                 : entry == E::GiveVoice ? "+v"
                                                         : "-v";
            for (const std::string& nick : selected)
                send(record, "MODE", {channel, change, nick});
            return;
        }
        case E::ShowBanList:
            notice(record, "*** Getting Ban List...");
            m_parts.requestsOf(record).requestbanlist(channel, &record);
            send(record, "MODE", {channel, "b"});
            return;
        case E::RefreshUserList:
            if (record.nicklist) record.nicklist->clear();
            send(record, "NAMES", {channel});
            return;
        case E::HideAll:
            record.hidejoins = record.hideparts = record.hidequits = true;
            return;
        case E::Joins:
            record.hidejoins = !record.hidejoins;
            return;
        case E::Parts:
            record.hideparts = !record.hideparts;
            return;
        case E::Quits:
            record.hidequits = !record.hidequits;
            return;
        case E::Topic:
            setTopic(record);
            return;
        case E::Password:
            setPassword(record);
            return;
        case E::UserLimit:
            setUserLimit(record);
            return;
        case E::NoOutsideMessages:
        case E::TopicByOps:
        case E::InvitationOnly:
        case E::Moderated:
        case E::PrivateMode:
        case E::Secret:
            channelMode(record, entry);
            return;
        default:
            return;
    }
}

void ConversationMenu::inquire(Tpickeritem& record, MenuEntry entry) {
    const std::vector<std::string> selected = nicks(record);
    if (selected.empty()) return;
    PendingRequests& requests = m_parts.requestsOf(record);
    const std::string& first = selected.front();
    constexpr RequestPurpose display = RequestPurpose::Display;
    switch (entry) {
        case E::WhoIs:
            requests.requestwhois(first, display, &record);
            return;
        case E::Version:
            requests.requestversion(first, display, &record);
            return;
        case E::Ping:
            requests.requestping(first, display, &record);
            return;
        case E::Time:
            requests.requesttime(first, display, &record);
            return;
        case E::All:
            for (const std::string& nick : selected) {
                requests.requestwhois(nick, display, &record);
                requests.requesttime(nick, display, &record);
                requests.requestping(nick, display, &record);
                requests.requestversion(nick, display, &record);
            }
            return;
        case E::LookupIp:
            if (requests.hostLookupPending()) return;
            requests.requestuserhost(first, display, &record);
            notice(record, "- Finding IP Address for " + first + "...");
            return;
        default:
            return;
    }
}

void ConversationMenu::prepare(Tpickeritem& record, MenuEntry entry) {
    RequestPurpose purpose = RequestPurpose::Ban;
    std::string what = "Ignore";
    switch (entry) {
        case E::Ignore5:
            purpose = RequestPurpose::Ignore5;
            break;
        case E::Ignore10:
            purpose = RequestPurpose::Ignore10;
            break;
        case E::Ignore30:
            purpose = RequestPurpose::Ignore30;
            break;
        case E::Ignore60:
            purpose = RequestPurpose::Ignore60;
            break;
        case E::IgnorePermanent:
            purpose = RequestPurpose::IgnoreEver;
            break;
        case E::KickBan:
            purpose = RequestPurpose::Kickban;
            what = "KickBan";
            break;
        default:
            what = "Ban";
            break;
    }
    for (const std::string& nick : nicks(record)) {
        notice(record, "*** Prepping " + nick + " for " + what + "...");
        m_parts.requestsOf(record).requestwhois(nick, purpose, &record);
    }
}

void ConversationMenu::channelMode(Tpickeritem& record, MenuEntry entry) {
    for (const ModeEntry& mode : kModes) {
        if (mode.entry != entry) continue;
        // The mark stays as it is: the server's MODE answer sets the channel's flags.
        if (menuStateFor(record)[entry].checked) {
            send(record, "MODE", {record.channel, std::string("-") + mode.letter});
            notice(record, std::string("*** Trying to remove ") + mode.name + " Mode...");
        } else {
            send(record, "MODE", {record.channel, std::string("+") + mode.letter});
            notice(record, std::string("*** Trying to make Channel ") + mode.name + "...");
        }
    }
}

void ConversationMenu::setTopic(Tpickeritem& start) {
    const std::string channel = start.channel;
    const std::optional<std::string> typed =
        m_dialogs->topic("Enter Topic for " + channel, start.topic);
    Tpickeritem* found = current();
    if (!found || !typed || typed->empty()) return;
    const std::string text = expandCodeEscapes(*typed);
    send(*found, "TOPIC", {channel, text}, LastParam::Text);
    notice(*found, "*** Trying to set Topic to: " + text + "...");
}

void ConversationMenu::setPassword(Tpickeritem& start) {
    const std::string channel = start.channel;
    const std::string key = start.channelkey;
    const PasswordAnswer answer = m_dialogs->password("Enter Password for " + channel, key);
    Tpickeritem* found = current();
    if (!found) return;
    if (answer.choice == ModeDialogChoice::Okay && !answer.key.empty()) {
        send(*found, "MODE", {channel, "+k", answer.key});
        notice(*found, "*** Trying to set Channel Password to " + answer.key + "...");
    } else if (answer.choice == ModeDialogChoice::Remove) {
        // The key the channel knew goes back as it is, an empty one too ("MODE #c -k ").
        m_parts.sessionOf(*found).SendLine("MODE " + channel + " -k " + key);
        notice(*found, "*** Trying to Remove Channel Password...");
    }
}

void ConversationMenu::setUserLimit(Tpickeritem& start) {
    const std::string channel = start.channel;
    const int initial = start.limitset ? start.userlimit : 100;
    const LimitAnswer answer =
        m_dialogs->userLimit("Enter User Limit for " + channel, std::clamp(initial, 1, 1000));
    Tpickeritem* found = current();
    if (!found) return;
    if (answer.choice == ModeDialogChoice::Okay) {
        const std::string value = std::to_string(std::clamp(answer.limit, 1, 1000));
        send(*found, "MODE", {channel, "+l", value});
        notice(*found, "*** Trying to set User Limit to " + value + "...");
    } else if (answer.choice == ModeDialogChoice::Remove) {
        send(*found, "MODE", {channel, "-l"});
        notice(*found, "***Trying to Remove User Limit.");
    }
}

void ConversationMenu::playSound(Tpickeritem& start, MenuEntry entry) {
    const std::string channel = start.channel;
    const std::string title = entry == E::PlaySoundToUser      ? "Play a Sound to User"
                              : entry == E::PlaySoundToChannel ? "Play a Sound to " + channel
                                                               : "Sample a Sound";
    std::string& folder = m_parts.settings.sound.playSoundDialogPath;
    const std::optional<std::string> path = m_dialogs->soundFile(title, folder);
    if (!path) return;
    folder = folderOf(*path);
    m_parts.playSound(*path);
    Tpickeritem* found = current();
    if (!found || entry == E::SampleSound) return;
    const std::string file = fileNameOf(*path);
    const std::string me = m_parts.sessionOf(*found).currentNickname();
    const std::string request = std::string(1, kCtcp) + "SOUND " + file + kCtcp;
    if (entry == E::PlaySoundToChannel) {
        notice(*found, "* " + me + " Plays " + file);
        send(*found, "PRIVMSG", {channel, request}, LastParam::Text);
        return;
    }
    for (const std::string& nick : nicks(*found)) {
        notice(*found, "* " + me + " Plays " + file + " to " + nick);
        send(*found, "PRIVMSG", {nick, request}, LastParam::Text);
    }
}

void ConversationMenu::sendFiles(Tpickeritem& start) {
    const std::vector<std::string> selected = nicks(start);
    if (selected.empty()) return;
    const std::string& nick = selected.front();
    for (const std::string& path : m_dialogs->filesToSend(m_sendFolder)) {
        m_sendFolder = folderOf(path);
        m_parts.sendfile(start, nick, fileNameOf(path), folderOf(path), 0);
    }
}

}  // namespace nalvo
