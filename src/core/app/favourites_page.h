#pragma once

#include <functional>
#include <string>

namespace nalvo {

class ConversationRegistry;
class FavouriteChannels;
class IrcConnection;

/// What the favourite channels page does beyond editing its rows: joining a favourite (with
/// its key), joining a channel typed under the list, opening a channel's website and inviting
/// another user.
class FavouritesPage {
  public:
    struct Parts {
        FavouriteChannels& favourites;
        IrcConnection& connection;
        ConversationRegistry& conversations;
        std::function<void(const std::string& channel)> joinchannel;
        std::function<void(const std::string& address)> openLink;
    };

    explicit FavouritesPage(const Parts& parts) : m_parts(parts) {}

    void join(int row);
    void joinTyped(const std::string& channel, const std::string& password);
    void openWebsite(int row);
    void invite(const std::string& nick, const std::string& channel);

  private:
    Parts m_parts;
};

}  // namespace nalvo
