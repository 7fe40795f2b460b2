#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/chat/network_conversations.h"
#include "core/common/signal.h"

namespace nalvo {

class ChannelListing;
class FavouriteChannels;
class IrcConnection;

/// What the channel list page does for the user: requesting the server's list, filtering it
/// again, loading and deleting archives, joining a listed channel and keeping it as a
/// favourite. The page's widgets show this state and forward their buttons here.
class ChannelListPage {
  public:
    struct Parts {
        ChannelListing& list;
        IrcConnection& connection;
        NetworkConversations conversations;
        FavouriteChannels& favourites;
        std::function<void(const std::string& channel)> joinchannel;
        std::filesystem::path programFolder;
    };

    explicit ChannelListPage(const Parts& parts) : m_parts(parts) {}

    /// The page's buttons work again (the list is complete, or could not be had).
    void setListEnabled(bool on);
    /// Joining and requesting need a logged-in connection.
    void setJoinSelectedEnabled(bool on);
    /// Whether the buttons that start a request, a filter pass or a load are usable.
    bool listEnabled() const { return m_listEnabled; }
    bool loggedIn() const { return m_loggedIn; }

    void getChannelList();
    /// "/list [filter]": the page is shown with the keyword filter set to filter (switched off
    /// when there is none), and the server's list is requested when it can be.
    void listChannels(const std::string& filter);
    void refilter();
    void loadArchive(const std::string& fileName);
    void deleteArchive(const std::string& fileName);
    std::vector<std::string> archives() const;
    /// Rows are indices into the shown list.
    void joinSelected(int row);
    void addSelectedToFavourites(int row);

    /// Fires whenever the enabled state or the archive files change.
    Signal<> stateChanged;
    /// The filter was set from elsewhere than the page: its fields show the filter again.
    Signal<> filterChanged;

  private:
    void statusline(const std::string& text);
    std::string readyText() const;

    Parts m_parts;
    bool m_listEnabled = true;
    bool m_loggedIn = false;
};

}  // namespace nalvo
