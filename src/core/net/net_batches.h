#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/net/irc_message.h"

namespace nalvo {

/// A netsplit or netjoin the server announced as a batch: its kind, the two servers, the
/// users' QUIT or JOIN lines it held and whatever else it held (mode changes that restore
/// ranks).
struct NetBatch {
    std::string type;  ///< "netsplit" or "netjoin"
    std::string serverA;
    std::string serverB;
    std::vector<IrcMessage> lines;
    std::vector<IrcMessage> others;
};

/// Holds the lines of open netsplit and netjoin batches until the server closes them, so
/// that each is shown as one summary. Lines of other batches, and of batches the server
/// never opened, go on as usual.
class NetBatches {
  public:
    static constexpr std::size_t kMaxOpen = 16;
    static constexpr std::size_t kMaxLines = 20000;

    /// Takes a BATCH line or a line inside an open net batch (true), or leaves it (false).
    /// A closed batch goes to done.
    bool take(const IrcMessage& message, const std::function<void(const NetBatch&)>& done);
    void reset() { m_open.clear(); }
    /// The line belongs to an open batch of replayed lines (a bouncer's playback or a
    /// chathistory reply), also one nested in such a batch.
    bool replayed(const IrcMessage& message) const;

  private:
    struct Open {
        std::string id;
        bool held = false;  // a netsplit or netjoin; other batches are only known by name
        bool playback = false;
        NetBatch batch;
    };
    Open* find(const std::string& id);
    const Open* find(const std::string& id) const;

    std::vector<Open> m_open;
};

}  // namespace nalvo
