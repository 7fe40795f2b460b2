#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include "core/common/wiring.h"

namespace nalvo {

class ConversationRegistry;
class DccChats;
class IrcConnection;
class IrcSession;
class Tpickeritem;
class Launcher;
class Prompts;
struct Settings;

/// What a click on a link does, for the links whose action belongs to the client rather than
/// the chat view: web pages, irc:// addresses, sound requests, DCC chat offers, and help.
class LinkActions {
  public:
    struct Parts {
        ConversationRegistry& conversations;
        const Settings& settings;
        Launcher& launcher;
        /// The first network's connection, which irc:// links connect or join on.
        IrcConnection& connection;
        /// The connection of the network a conversation belongs to.
        std::function<IrcSession&(const Tpickeritem&)> sessionOf;
        Prompts& prompts;
        DccChats& dccChats;
        std::function<void(const std::string& channel)> joinchannel;
        std::filesystem::path programFolder;
    };

    /// The bundled help page, below the program folder.
    static constexpr const char* kHelpPage = "Help/index.htm";

    explicit LinkActions(Parts parts) : m_parts(std::move(parts)) {
        requireWired("LinkActions", {{"sessionOf", bool(m_parts.sessionOf)},
                                     {"joinchannel", bool(m_parts.joinchannel)}});
    }

    /// A link from the chat view, the server editor or the channel list. Web addresses go to
    /// the browser the user chose (started with the address as its one argument) or to the
    /// desktop's URL opener; irc:// and ircs:// open here: the channel is joined when the
    /// client is on that server, else the client connects to it. Any other kind of link opens
    /// nothing and says so on the status line. Nothing ever goes through a shell.
    void OpenLink(const std::string& address);
    /// The same as OpenLink; the name the chat view's link handlers use.
    void openWebLink(const std::string& address) { OpenLink(address); }

    /// The help button: the help page bundled with the client opens in the desktop's viewer.
    void openHelp();
    std::filesystem::path HelpAddress() const { return m_parts.programFolder / kHelpPage; }

    /// A sound file named by another user: ask them for it ("!nick file"), in the channel
    /// unless the user's sound requests are private, and say so in the conversation.
    void requestSound(std::uint64_t conversationId, const std::string& nick,
                      const std::string& file);

    /// A nick clicked with the right button in a conversation: a DCC chat is offered on its
    /// network once the user confirms.
    void dccChatQuestion(std::uint64_t conversationId, const std::string& nick);

  private:
    void openIrcLink(const std::string& address);
    void openInBrowser(const std::string& address);

    Parts m_parts;
};

}  // namespace nalvo
