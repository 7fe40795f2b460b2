#include "core/app/channel_list_page.h"

#include "core/chat/conversation_registry.h"
#include "core/common/text.h"
#include "core/net/irc_connection.h"
#include "core/net/outgoing_message.h"
#include "core/settings/channel_listing.h"
#include "core/settings/favourite_channels.h"

namespace nalvo {

void ChannelListPage::setListEnabled(bool on) {
    m_listEnabled = on;
    stateChanged();
}

void ChannelListPage::setJoinSelectedEnabled(bool on) {
    m_loggedIn = on;
    // A connection lost while a list arrives must not leave the page locked.
    if (!on) m_listEnabled = true;
    stateChanged();
}

void ChannelListPage::statusline(const std::string& text) {
    m_parts.conversations.statusline(text);
}

std::string ChannelListPage::readyText() const {
    const ChannelListing& list = m_parts.list;
    return "Channel List Ready (" + std::to_string(list.shown().size()) + " of " +
           std::to_string(list.receivedCount()) + " Channels shown).";
}

void ChannelListPage::getChannelList() {
    if (!m_parts.connection.isLoggedIn() || !m_listEnabled) return;
    ChannelListing& list = m_parts.list;
    list.clear();
    statusline("Requesting Channel List...");
    setListEnabled(false);
    const ChannelListing::Filter& filter = list.filter();
    // Undernet refuses a plain LIST of its whole network; there the server filters by users.
    const bool undernet =
        toLowerAscii(m_parts.connection.serverPrefix()).find("undernet") != std::string::npos;
    if (!undernet && !filter.specialProcessing)
        m_parts.connection.SendLine("LIST");
    else
        sendMessage(
            m_parts.connection, "LIST",
            {">" + std::to_string(filter.minUsers) + ",<" + std::to_string(filter.maxUsers)});
}

void ChannelListPage::listChannels(const std::string& filterText) {
    ChannelListing::Filter& filter = m_parts.list.filter();
    const std::string keyword = trimmed(filterText);
    filter.keywordOn = !keyword.empty();
    if (!keyword.empty()) filter.keyword = keyword;
    filterChanged();
    // The list is drawn on the "Public Chat" page.
    ConversationRegistry& conversations = m_parts.conversations.registry();
    for (std::size_t i = 0; i < conversations.count(); ++i)
        if (conversations.at(i).kind == PickerKind::PublicChat) {
            conversations.show(conversations.at(i));
            break;
        }
    if (!m_parts.connection.isLoggedIn())
        statusline("The Channel List needs a connection to a server.");
    else if (!m_listEnabled)
        statusline("The Channel List is still arriving.");
    else
        getChannelList();
}

// Filtering runs over every entry received, so that a filter that hid everything can be
// loosened again.
void ChannelListPage::refilter() {
    ChannelListing& list = m_parts.list;
    if (list.entries().empty() || !m_listEnabled) return;
    statusline("Sorting Channel List...");
    list.refilter();
    statusline(readyText());
    stateChanged();
}

void ChannelListPage::loadArchive(const std::string& fileName) {
    if (!m_listEnabled) return;
    statusline("Importing Archived Channel List (" + fileName + ")...");
    switch (m_parts.list.loadArchive(m_parts.programFolder, fileName)) {
        case ChannelListing::LoadEnd::CantOpen:
            statusline("Can't Open " + fileName);
            break;
        case ChannelListing::LoadEnd::Loaded:
            statusline("Archived Channel List Loaded.");
            break;
        case ChannelListing::LoadEnd::Stopped:
            break;
    }
    stateChanged();
}

void ChannelListPage::deleteArchive(const std::string& fileName) {
    const Result deleted = ChannelListing::deleteArchive(m_parts.programFolder, fileName);
    if (!deleted.ok()) statusline("Can't Delete " + fileName + " (" + deleted.message() + ").");
    stateChanged();
}

std::vector<std::string> ChannelListPage::archives() const {
    return ChannelListing::archiveFiles(m_parts.programFolder);
}

void ChannelListPage::joinSelected(int row) {
    const auto& shown = m_parts.list.shown();
    if (!m_parts.connection.isLoggedIn() || row < 0 || row >= static_cast<int>(shown.size()))
        return;
    m_parts.joinchannel(std::string(shown[static_cast<std::size_t>(row)].name()));
}

void ChannelListPage::addSelectedToFavourites(int row) {
    const auto& shown = m_parts.list.shown();
    if (row < 0 || row >= static_cast<int>(shown.size())) return;
    const ChannelRow& entry = shown[static_cast<std::size_t>(row)];
    FavouriteChannel favourite;
    favourite.channel = std::string(entry.name());
    favourite.description = trimmed(entry.topic());
    m_parts.favourites.append(favourite);
    statusline(favourite.channel + " added to Favorite Channels List.");
}

}  // namespace nalvo
