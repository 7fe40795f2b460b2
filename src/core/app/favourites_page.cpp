/*
 * Carries out the favourites page's actions on the first connection through Parts. Joining and
 * inviting do nothing unless the connection is logged in; joins go through the joinchannel
 * callback and the invite is sent directly.
 */
#include "core/app/favourites_page.h"

#include "core/chat/conversation_registry.h"
#include "core/common/text.h"
#include "core/net/irc_connection.h"
#include "core/net/outgoing_message.h"
#include "core/settings/favourite_channels.h"

namespace nalvo {

void FavouritesPage::join(int row) {
    // Out-of-range rows and a logged-out connection both return quietly.
    if (!m_parts.connection.isLoggedIn() || row < 0 || row >= m_parts.favourites.count()) return;
    m_parts.joinchannel(FavouriteChannels::joinTarget(m_parts.favourites.at(row)));
}

void FavouritesPage::joinTyped(const std::string& channel, const std::string& password) {
    // The target is built from the server's features before the login check; an empty target means
    // there is nothing to join.
    const std::string target =
        FavouriteChannels::typedJoinTarget(channel, password, m_parts.connection.features());
    if (target.empty() || !m_parts.connection.isLoggedIn()) return;
    m_parts.joinchannel(target);
}

void FavouritesPage::openWebsite(int row) {
    const std::string website = m_parts.favourites.at(row).website;
    if (!website.empty()) m_parts.openLink(website);
}

void FavouritesPage::invite(const std::string& nick, const std::string& channel) {
    // Both fields are trimmed first, so input made only of blanks sends nothing; after sending,
    // the status line reports the invite.
    const std::string who = trimmed(nick);
    const std::string where = trimmed(channel);
    if (!m_parts.connection.isLoggedIn() || who.empty() || where.empty()) return;
    sendMessage(m_parts.connection, "INVITE", {who, where});
    m_parts.conversations.statusline("Invited " + who + " to " + where + ".");
}

}  // namespace nalvo
