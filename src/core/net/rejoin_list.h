#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nalvo {

/// A channel that was open when the connection dropped, with the key it needs (empty when
/// none is known).
struct ChannelToRejoin {
    std::string channel;
    std::string key;
};

/// The channels to join again after a reconnect. It remembers the keys the user gave in JOIN
/// lines, and which channels a connection has already asked to join, so that a channel that
/// the connect commands join is not joined a second time.
class RejoinList {
  public:
    /// A line going to the server: a JOIN teaches keys and what this connection joins.
    void noteOutgoing(std::string_view line);
    /// The connection dropped with these channels open; a key the channel's mode did not
    /// show is taken from the JOIN the user typed.
    void remember(const std::vector<ChannelToRejoin>& open);
    /// A new connection is established: nothing has been joined on it yet.
    void newConnection() { m_joinedHere.clear(); }
    /// The JOIN lines that bring the remembered channels back, channels with keys first,
    /// leaving out those this connection already joined. The list is then empty.
    std::vector<std::string> takeJoinLines();
    void clear() { m_channels.clear(); }
    const std::vector<ChannelToRejoin>& channels() const { return m_channels; }

  private:
    std::vector<ChannelToRejoin> m_channels;
    std::map<std::string, std::string> m_typedKeys;  // lower-case channel -> key
    std::set<std::string> m_joinedHere;              // lower-case channels
};

}  // namespace nalvo
