#pragma once

#include <QTabWidget>

#include "core/common/signal.h"
#include "gui/favourite_dialogs.h"

namespace nalvo {

class ChannelListWidget;
class FavouritesWidget;
class NalvoClient;

/// The "Public Chat" section: the server's channel list and the user's favourite channels.
class PublicChatPage : public QTabWidget {
    Q_OBJECT
  public:
    /// prompts answers the favourites' dialogs; the real dialogs when none is given.
    explicit PublicChatPage(NalvoClient& client, FavouritePrompts* prompts = nullptr,
                            QWidget* parent = nullptr);

    ChannelListWidget* channelList() const { return m_channelList; }
    FavouritesWidget* favourites() const { return m_favourites; }

  private:
    DialogFavouritePrompts m_dialogs;
    ChannelListWidget* m_channelList = nullptr;
    FavouritesWidget* m_favourites = nullptr;
    Signal<>::Connection m_listWatch;
};

}  // namespace nalvo
