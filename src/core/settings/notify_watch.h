#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/line_sender.h"
#include "core/common/network_id.h"
#include "core/common/signal.h"
#include "core/settings/notify_list.h"

namespace nalvo {

/// One network's eye on the shared notify list, for the entries that concern the network
/// (those for every network and those naming it). A server that offers MONITOR is handed
/// those nicknames once after the login, up to its limit, and tells of arrivals and departures
/// itself; any other is asked with ISON every two minutes. The answers mark this network only,
/// and each arrival or departure is announced once.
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
        /// How many nicknames the server's MONITOR list takes (0: no MONITOR); without it the
        /// watch always asks with ISON.
        std::function<std::size_t()> monitorLimit = nullptr;
        /// A line for the network's "Server Msgs." conversation.
        std::function<void(const std::string& text)> serverMessage = nullptr;
    };

    explicit NotifyWatch(Parts parts);
    NotifyWatch(const NotifyWatch&) = delete;
    NotifyWatch& operator=(const NotifyWatch&) = delete;

    /// The lag timer's turn, at the login and every two minutes after. Sends "ISON" with every
    /// nickname that concerns this network (nothing when none does); where the server offers
    /// MONITOR, the turn at the login hands it the nicknames instead and later turns send
    /// nothing.
    void poll();
    /// The server's ISON answer: the nicknames online, separated by blanks.
    void isonReply(const std::string& names);
    /// MONITOR's news: the users named ("nick!user@host" or "nick", separated by commas) are
    /// on IRC (730), or are not (731).
    void monitorOnline(const std::string& targets);
    void monitorOffline(const std::string& targets);
    /// The server's MONITOR list is full (734): the nicknames named are not watched on this
    /// connection, and the list is taken to hold no more than it does now.
    void monitorRefused(const std::string& targets);
    /// The connection went down: nobody is known to be online on this network; the next
    /// answer says "is on IRC." for those already there.
    void clearnotify();

  private:
    /// What an answer tells of a nickname: online, offline or nothing.
    using Told = std::function<std::optional<bool>(std::string_view nick)>;
    /// Marks the rows by what an answer told and announces each change; `firstNews` says for
    /// a nick whether this is the first word of it since it was watched (it was already there
    /// rather than arrived).
    void mark(const Told& told, const std::function<bool(std::string_view nick)>& firstNews);
    void monitorNews(const std::string& targets, bool online);
    /// Brings the server's MONITOR list to the nicknames watched here: "+" for those added,
    /// "-" for those gone, as far as the limit allows.
    void syncMonitor();
    void sendMonitor(char sign, const std::vector<std::string>& nicks);
    bool same(std::string_view a, std::string_view b) const;
    bool holds(const std::vector<std::string>& nicks, std::string_view nick) const;

    Parts m_parts;
    // The first ISON answer after connecting says who is already there rather than who arrived.
    bool m_firstQuery = true;
    // MONITOR is in use on this connection: what follows is its state, emptied with it.
    bool m_monitoring = false;
    std::size_t m_room = 0;                 // how many nicknames the server's list takes
    std::vector<std::string> m_monitored;   // on the server's list, as sent
    std::vector<std::string> m_unanswered;  // sent, with no word of them yet
    std::vector<std::string> m_refused;     // the server had no room for them
    bool m_limitTold = false;
    bool m_syncing = false;
    Signal<>::Connection m_listWatch;
};

}  // namespace nalvo
