#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chat/conversation_codes.h"
#include "core/menus/menu_entries.h"
#include "core/menus/menu_state.h"
#include "core/net/outgoing_message.h"

namespace nalvo {

class ConversationRegistry;
class IrcSession;
class MenuDialogs;
class MenuModifications;
class PendingRequests;
class Prompts;
class Themes;
class Tpickeritem;
struct Settings;

/// The menu of a channel, private chat or DCC chat (its "Control" button, or a right click on
/// its nick list or chat view). Opening reads the conversation's state into the entries'
/// visibility, check marks and enabled states; choosing an entry acts on that conversation and
/// on the nicks selected in its nick list. Widgets only show the entries and forward choices.
class ConversationMenu {
  public:
    struct Parts {
        ConversationRegistry& conversations;
        /// The connection of the network a conversation belongs to, and its requests: what
        /// the menu sends for a conversation goes out on its own network.
        std::function<IrcSession&(const Tpickeritem&)> sessionOf;
        std::function<PendingRequests&(const Tpickeritem&)> requestsOf;
        Prompts& prompts;
        Themes& themes;
        Settings& settings;
        const MenuModifications& mods;
        /// The user leaves the conversation, as "/leave" does.
        std::function<void(Tpickeritem&)> leave;
        /// The slash-command interpreter: conversation (or none), class, target, line.
        std::function<void(Tpickeritem*, ConversationClass, const std::string&, const std::string&)>
            runcommand;
        /// A private chat with nick, on the network of the conversation the menu is for.
        std::function<void(const Tpickeritem& from, const std::string& nick)> startprivatechat;
        /// A DCC chat with nick, on the network of the conversation the menu is for.
        std::function<void(const Tpickeritem& from, const std::string& nick)> startdccchat;
        /// Offers a file on the network of the conversation the menu is for: nick, file name,
        /// its folder (with the trailing separator), theme.
        std::function<void(const Tpickeritem& from, const std::string&, const std::string&,
                           const std::string&, int)>
            sendfile;
        /// Plays a sound file at once, interrupting what plays.
        std::function<void(const std::string& path)> playSound;
        /// Fills <nick>, <channel> and <yournick> into a user entry's command.
        std::function<std::string(const std::string& text, const std::string& nick,
                                  const std::string& yournick, const std::string& channel)>
            expandplaceholders;
        /// Where "Send File..." first opens.
        std::filesystem::path programFolder;
    };

    explicit ConversationMenu(Parts parts);

    /// The dialogs that ask for topics, keys, limits, files and themes; until the window gives
    /// its own, every dialog is cancelled.
    void setDialogs(MenuDialogs& dialogs) { m_dialogs = &dialogs; }

    /// Remembers the conversation and returns how each entry shows for it; nothing for a
    /// conversation that has no menu (the fixed entries) or is gone.
    std::optional<MenuState> open(std::uint64_t conversationId);
    /// The conversation the menu was last opened for (0 before the first opening).
    std::uint64_t conversationId() const { return m_conversation; }

    /// Runs an entry for the remembered conversation.
    void choose(MenuEntry entry);
    /// Runs the user's own entry at this index of the compiled menu: its "[box" prompts are
    /// asked, its placeholders filled with the last selected nick and the channel, and each of
    /// its commands goes to the interpreter.
    void chooseUserEntry(std::size_t index);

  private:
    Tpickeritem* current() const;
    /// The nicks an entry acts on: the selected ones in list order, or the chat's nick.
    std::vector<std::string> nicks(const Tpickeritem& record) const;
    void notice(Tpickeritem& record, const std::string& text);
    void send(const Tpickeritem& record, std::string_view command,
              const std::vector<std::string>& params, LastParam last = LastParam::AsNeeded);

    void chooseIn(Tpickeritem& record, MenuEntry entry);
    void inquire(Tpickeritem& record, MenuEntry entry);
    void prepare(Tpickeritem& record, MenuEntry entry);
    void channelMode(Tpickeritem& record, MenuEntry entry);
    void setTopic(Tpickeritem& record);
    void setPassword(Tpickeritem& record);
    void setUserLimit(Tpickeritem& record);
    void playSound(Tpickeritem& record, MenuEntry entry);
    void sendFiles(Tpickeritem& record);
    void changeTheme(Tpickeritem& record);
    void showThemeInfo(Tpickeritem& record);
    void sendTheme(Tpickeritem& record);

    Parts m_parts;
    MenuDialogs* m_dialogs;
    std::uint64_t m_conversation = 0;
    std::string m_sendFolder;
};

}  // namespace nalvo
