#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/server_features.h"
#include "core/common/signal.h"

namespace nalvo {

/// One of the user's favourite channels.
struct FavouriteChannel {
    std::string channel;
    std::string description;
    std::string password;  ///< the channel key sent with JOIN
    std::string website;
    std::string commands;  ///< run once the join is confirmed, separated by three backslashes
    bool operator==(const FavouriteChannel&) const = default;
};

/// Reads a stored favourite: the five fields separated by the byte 0x82, or the older form
/// channel + "  -  " + description, or a channel alone. A 0x82 that continues a UTF-8
/// character belongs to the text, so descriptions in any script survive a save.
FavouriteChannel parseFavourite(std::string_view stored);
/// The stored form of a favourite.
std::string storedFavourite(const FavouriteChannel& favourite);

/// The favourite channels list, kept in its stored form (the settings' list) so that the join
/// commands read it as it is now.
class FavouriteChannels {
  public:
    explicit FavouriteChannels(std::vector<std::string>& stored) : m_stored(stored) {}

    int count() const { return static_cast<int>(m_stored.size()); }
    FavouriteChannel at(int row) const;
    /// Appends a row as given; returns its index.
    int append(const FavouriteChannel& favourite);
    /// Appends a row typed in the favourite dialog: the channel gets a leading "#" when it has
    /// none. A row without a channel is not added (-1).
    int addTyped(FavouriteChannel favourite);
    void replace(int row, const FavouriteChannel& favourite);
    /// Deletes a row; returns the row to select next (the one before it, or the first; -1 when
    /// the list is empty).
    int remove(int row);

    /// What joining a row sends after "JOIN ": the channel, and its key when it has one.
    static std::string joinTarget(const FavouriteChannel& favourite);
    /// The same for the name and password typed under the list; empty when no name is typed.
    /// A name that does not begin with one of the server's channel types gets a "#".
    static std::string typedJoinTarget(std::string_view channel, std::string_view password,
                                       const ServerFeatures& features);

    /// Fires after every change of the rows.
    Signal<> changed;

  private:
    std::vector<std::string>& m_stored;
};

}  // namespace nalvo
