#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/common/line_sender.h"
#include "core/common/network_id.h"
#include "core/settings/notify_list.h"

namespace nalvo {

/// One network's eye on the shared notify list. Its server is asked with ISON about the entries
/// that concern the network (those for every network and those naming it); the answer marks
/// arrivals and departures on this network only, each announced once.
class NotifyWatch {
  public:
    struct Parts {
        NotifyList& list;
        NetworkId network;
        LineSender& sender;
        /// The network's name as the picker shows it: the name entries give.
        std::function<std::string()> networkName;
        /// An arrival or departure of a watched nick, with the sentence that tells it.
        std::function<void(const std::string& nick, const std::string& text)> announce;
        /// A named event with no conversation and the nick as its value.
        std::function<void(const std::string& event, const std::string& nick)> raiseEvent;
        /// Asks for the details of a user who just arrived (whois, and what the switches allow).
        std::function<void(const std::string& nick)> radarquery;
        /// Whether two nicknames name one user on this server (its case mapping); without
        /// it, letters are compared without regard to ASCII case.
        std::function<bool(std::string_view, std::string_view)> sameNick = nullptr;
    };

    explicit NotifyWatch(Parts parts);

    /// Sends "ISON" with every nickname that concerns this network; nothing when none does.
    void isonquery();
    /// The server's ISON answer: the nicknames online, separated by blanks.
    void isonReply(const std::string& names);
    /// The connection went down: nobody is known to be online on this network; the next
    /// answer says "is on IRC." for those already there.
    void clearnotify();

  private:
    Parts m_parts;
    // The first answer after connecting says who is already there rather than who arrived.
    bool m_firstQuery = true;
};

}  // namespace nalvo
