/*
 * Carries out clicks on links and nicks that the client, not the chat view, handles. OpenLink
 * normalises the address and picks one of three schemes: web addresses open in the browser, irc
 * addresses connect or join on the first network's connection, and any other scheme is refused on
 * the status line. requestSound and dccChatQuestion find their conversation by its panel id and
 * act on that conversation's network.
 */
#include "core/app/link_actions.h"

#include <vector>

#include "core/app/link_address.h"
#include "core/chat/conversation_registry.h"
#include "core/common/program_info.h"
#include "core/common/text.h"
#include "core/dcc/dcc_chats.h"
#include "core/net/irc_connection.h"
#include "core/net/irc_url.h"
#include "core/net/outgoing_message.h"
#include "core/ports/launcher.h"
#include "core/ports/prompts.h"
#include "core/settings/settings.h"

namespace nalvo {

void LinkActions::OpenLink(const std::string& address) {
    // The address is taken from the link text and normalised before the scheme is read, so the
    // chosen action and the address it uses always agree.
    const std::string normalised = normaliseAddress(linkAddressIn(address));
    switch (linkSchemeOf(normalised)) {
        case LinkScheme::Web:
            openInBrowser(normalised);
            return;
        case LinkScheme::Irc:
            openIrcLink(normalised);
            return;
        case LinkScheme::Refused:
            m_parts.conversations.statusline(
                "This link is not opened: only http, https, ftp, irc and ircs links open.");
            return;
    }
}

void LinkActions::openInBrowser(const std::string& address) {
    const Settings::Misc& misc = m_parts.settings.misc;
    const std::string browser = trimmed(misc.browserPath);
    // The chosen browser is used only when the override is on and its trimmed path is neither
    // empty nor "0"; e.g. a path of "  " falls back to the desktop's URL opener.
    const bool opened = misc.browserOverride && !browser.empty() && browser != "0"
                            ? m_parts.launcher.startProgram(browser, {address})
                            : m_parts.launcher.openUrl(address);
    if (!opened) m_parts.conversations.statusline("Unable to find Browser.");
}

void LinkActions::openIrcLink(const std::string& address) {
    const std::optional<IrcUrl> url = parseIrcUrl(address);
    // A URL without a host is treated like an unreadable one.
    if (!url || url->host.empty()) {
        m_parts.conversations.statusline("Can't read the address " + address + ".");
        return;
    }
    IrcConnection& connection = m_parts.connection;
    if (!connection.canConnect()) {
        if (!equalsNoCase(connection.serverHost(), url->host)) {
            m_parts.conversations.statusline("Disconnect from " + connection.serverHost() +
                                             " first to open " + address + ".");
            return;
        }
        if (url->channel.empty()) return;
        if (Tpickeritem* open = m_parts.conversations.findchannel(url->channel))
            m_parts.conversations.show(*open);
        else
            m_parts.joinchannel(url->channel);
        return;
    }
    // The user asked for the channel: it is shown once joined.
    if (!url->channel.empty()) m_parts.conversations.expectJoin(url->channel);
    connection.connectToUrl(*url);
}

void LinkActions::openHelp() {
    const std::filesystem::path page = HelpAddress();
    std::error_code missing;
    // The error_code overload reports a missing page as false instead of throwing.
    if (!std::filesystem::is_regular_file(page, missing)) {
        m_parts.conversations.statusline("Can't find the help page " + page.string() + ".");
        return;
    }
    if (!m_parts.launcher.openDocument(page.string()))
        m_parts.conversations.statusline("Unable to find Browser.");
}

void LinkActions::requestSound(std::uint64_t conversationId, const std::string& nick,
                               const std::string& file) {
    Tpickeritem* conversation = m_parts.conversations.findbypanel(conversationId);
    if (!conversation) return;
    const bool inChannel = conversation->classCode == ConversationClass::Channel;
    // In a channel with private requests off, the request goes to the channel; otherwise it goes
    // to the nick. Either way the text is "!nick file", sent on the conversation's own network.
    const std::string target =
        inChannel && !m_parts.settings.sound.privateRequests ? conversation->channel : nick;
    sendMessage(m_parts.sessionOf(*conversation), "PRIVMSG", {target, "!" + nick + " " + file},
                LastParam::Text);
    m_parts.conversations.addline(*conversation, "- Requesting " + file + " from " + nick + ".",
                                  TextStyle::Server);
}

void LinkActions::dccChatQuestion(std::uint64_t conversationId, const std::string& nick) {
    // The user is asked first; if the conversation is gone by the time they confirm, no offer is
    // made.
    if (!m_parts.prompts.confirm(std::string(kProgramCaption),
                                 "Are you sure you want to Start a DCC Chat with " + nick + "?"))
        return;
    // The offer goes out on the network of the conversation the nick was clicked in.
    if (const Tpickeritem* conversation = m_parts.conversations.findbypanel(conversationId))
        m_parts.dccChats.startdccchat(conversation->network, nick, false);
}

}  // namespace nalvo
