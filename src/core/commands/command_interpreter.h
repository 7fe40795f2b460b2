#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/chat/conversation_codes.h"
#include "core/chat/network_conversations.h"
#include "core/common/signal.h"
#include "core/net/irc_url.h"

namespace nalvo {

class AliasList;
class EventEngine;
class EventSounds;
class IrcSession;
class Launcher;
class PendingRequests;
class Prompts;
class Tpickeritem;
struct Settings;

/// The one interpreter of lines that start with "/": typed commands, connect commands,
/// favourite channels' join commands and custom menu commands. Built-in commands become
/// server lines, DCC chat text, pending requests or local actions; any other line is an alias
/// definition or an alias call, whose commands run in turn.
class CommandInterpreter {
  public:
    struct Parts {
        NetworkConversations conversations;
        const Settings& settings;
        AliasList& aliases;
        PendingRequests& requests;
        EventEngine& events;
        EventSounds& sounds;
        Prompts& prompts;
        Launcher& launcher;
        IrcSession& session;
        std::function<void(const std::string&)> joinchannel;
        /// Bytes for a DCC chat's connection (its line end included).
        std::function<void(Tpickeritem&, const std::string&)> writedccchat;
        /// DCC chat with nick; the number is the theme.
        std::function<void(const std::string&, int)> startdccchat;
        /// Sends a file: nick, file name, its folder (with the trailing separator), theme.
        std::function<void(const std::string&, const std::string&, const std::string&, int)>
            sendfile;
        /// Relative paths of "/text" and "/run" lie below it.
        std::filesystem::path programFolder;
        /// Opens (or shows) the private chat with nick and says the text there when any.
        std::function<void(const std::string& nick, const std::string& text)> query;
        /// The away switch: on or off, with the away text to use from now on when not empty.
        std::function<void(bool, const std::string&)> setAway;
        /// Puts nick on the ignore list for minutes (-1: the user's default duration, 0: for
        /// good).
        std::function<void(const std::string& nick, int minutes)> ignore;
        /// Takes nick off the ignore list; false when it was not on it.
        std::function<bool(const std::string& nick)> unignore;
        /// Shows the channel list and asks the server for it, kept to names or topics that
        /// hold filter when there is one.
        std::function<void(const std::string& filter)> listChannels;
        /// "/server": this network leaves its server for the one named.
        std::function<void(const IrcUrl& server)> connectServer;
        /// "/connect": another network is opened on the server named.
        std::function<void(const IrcUrl& server)> connectNetwork;
    };

    /// Alias calls allowed in one interpreter call; an alias that calls itself stops here.
    static constexpr int kMaxAliasCalls = 100;
    /// Bytes allowed in one expanded alias body and in the commands waiting in one call; an
    /// alias that repeats its own arguments ("/grow /grow $1$1") doubles its text on every
    /// call and stops here long before memory runs out.
    static constexpr std::size_t kMaxAliasBytes = 256 * 1024;

    /// Also follows the picker: a control+click on a conversation's row leaves it.
    explicit CommandInterpreter(Parts parts);

    /// Interprets line and every command its aliases queue. conversation is where it was
    /// typed (or none), classCode that conversation's class (channel without a
    /// conversation), target its channel or nick (empty without one).
    /// Never throws: a command that fails ends the call with a notice.
    void runcommand(Tpickeritem* conversation, ConversationClass classCode,
                    const std::string& target, const std::string& line);
    /// The user leaves a conversation ("/leave", the picker, the conversation's menu): a
    /// channel gets the leave text when switched on and its PART, "you leaving channel" is
    /// raised, "Left <channel>." goes to the status line and the channel closes without
    /// waiting for the server; a private or DCC chat just closes.
    void leave(Tpickeritem& conversation);
    /// The same, with the user's own reason on the PART of a channel.
    void leave(Tpickeritem& conversation, const std::string& reason);

  private:
    /// One interpreter call. The conversation is held by id: a command or a modal prompt may
    /// close it, and later commands then run as if there were none.
    struct Call {
        std::uint64_t conversationId = 0;
        bool hadConversation = false;
        ConversationClass classCode = ConversationClass::Channel;
        std::string target;
        std::deque<std::string> queue;
        std::size_t queuedBytes = 0;
        int aliasCalls = 0;
    };
    enum class Flow { Continue, End };
    struct Command;

    Tpickeritem* conversation(const Call& call) const;
    void runQueue(Call& call, std::string current);
    void stopAfterFailure(Call& call, const char* reason) noexcept;
    Flow interpret(Call& call, const std::string& current);
    Flow alias(Call& call, const std::string& current);

    // A path the user typed, with a relative one taken from the program folder.
    std::string inProgramFolder(const std::string& path) const;
    // Shows a notice in the call's conversation, when there is one.
    void refuse(const Call& call, const std::string& text);
    void notice(const Call& call, const std::string& text);
    void youSay(const Call& call, const std::string& text);
    // Channel or private chat: a PRIVMSG to the target; DCC chat: text on its connection.
    void sayToTarget(const Call& call, const std::string& text);

    Flow help(Call& call, const std::string& argument);
    Flow text(Call& call, const std::string& argument);
    Flow raw(Call& call, const std::string& argument);
    Flow dccSend(Call& call, const std::string& argument);
    Flow dccChat(Call& call, const std::string& argument);
    Flow run(Call& call, const std::string& argument);
    Flow noticeTo(Call& call, const std::string& argument);
    Flow statusClear(Call& call, const std::string& argument);
    Flow showTopic(Call& call, const std::string& argument);
    Flow leave(Call& call, const std::string& argument);
    Flow clear(Call& call, const std::string& argument);
    Flow join(Call& call, const std::string& argument);
    Flow nick(Call& call, const std::string& argument);
    Flow server(Call& call, const std::string& argument);
    Flow connect(Call& call, const std::string& argument);
    Flow connectTo(Call& call, std::string_view command, const std::string& argument,
                   const std::function<void(const IrcUrl&)>& connect);
    Flow whois(Call& call, const std::string& argument);
    Flow version(Call& call, const std::string& argument);
    Flow dns(Call& call, const std::string& argument);
    Flow ping(Call& call, const std::string& argument);
    Flow time(Call& call, const std::string& argument);
    Flow action(Call& call, const std::string& argument);
    Flow type(Call& call, const std::string& argument);
    Flow msg(Call& call, const std::string& argument);
    Flow ctcp(Call& call, const std::string& argument);
    Flow kick(Call& call, const std::string& argument);
    Flow invite(Call& call, const std::string& argument);
    Flow topic(Call& call, const std::string& argument);
    Flow omsg(Call& call, const std::string& argument);
    Flow mode(Call& call, const std::string& argument);
    Flow sound(Call& call, const std::string& argument);
    Flow names(Call& call, const std::string& argument);

    // The everyday commands of other clients, after the ones above; each matches its whole
    // word only, so that aliases named like "/partall" keep working.
    Flow everyday(Call& call, const std::string& current);
    Flow quit(Call& call, const std::string& argument);
    Flow part(Call& call, const std::string& argument);
    Flow query(Call& call, const std::string& argument);
    Flow away(Call& call, const std::string& argument);
    Flow back(Call& call, const std::string& argument);
    Flow setname(Call& call, const std::string& argument);
    Flow op(Call& call, const std::string& argument);
    Flow deop(Call& call, const std::string& argument);
    Flow voice(Call& call, const std::string& argument);
    Flow devoice(Call& call, const std::string& argument);
    Flow ban(Call& call, const std::string& argument);
    Flow unban(Call& call, const std::string& argument);
    Flow cycle(Call& call, const std::string& argument);
    Flow ignore(Call& call, const std::string& argument);
    Flow unignore(Call& call, const std::string& argument);
    Flow list(Call& call, const std::string& argument);
    // "+o" or the like for each nick, three to a MODE line.
    void modeEach(const Call& call, std::string_view change, const std::string& nicks);

    Parts m_parts;
    Signal<Tpickeritem&>::Connection m_leaveWatch;
};

}  // namespace nalvo
