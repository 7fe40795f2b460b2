#include "gui/public_chat_page.h"

#include "core/app/nalvo_client.h"
#include "gui/channel_list_widget.h"
#include "gui/favourites_widget.h"

namespace nalvo {

PublicChatPage::PublicChatPage(NalvoClient& client, FavouritePrompts* prompts, QWidget* parent)
    : QTabWidget(parent) {
    setDocumentMode(true);
    m_channelList = new ChannelListWidget(client.channelList(), client.channelListPage(), this);
    m_favourites = new FavouritesWidget(client.favourites(), client.favouritesPage(),
                                        prompts ? *prompts : m_dialogs, this);
    addTab(m_channelList, tr("Channel List"));
    addTab(m_favourites, tr("Favorite Channels"));
    // "/list" shows the channel list, whichever tab was in front.
    m_listWatch =
        client.channelListPage().filterChanged.connect([this] { setCurrentWidget(m_channelList); });
}

}  // namespace nalvo
