#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/request_peers.h"
#include "core/common/network_id.h"

namespace nalvo {

class DnsLookup;
class EventEngine;
class IgnoreList;
class NotifyList;
class Prompts;

/// What the pending requests hand on: events reach the engine, "/dns" lookups the host
/// lookup, ban lists their window, and ignores and "radar" answers their lists.
class ClientRequestPeers final : public RequestPeers {
  public:
    struct Parts {
        Prompts& prompts;
        EventEngine& events;
        DnsLookup& dns;
        IgnoreList& ignore;
        NotifyList& notify;
        /// The network whose answers these are: "radar" answers fill its user's row.
        NetworkId network = kFirstNetwork;
    };

    explicit ClientRequestPeers(Parts parts) : m_parts(parts) {}

    void raiseEvent(const std::string& name, const std::vector<std::string>& values) override;
    void ignoreadd(const std::string& nick, const std::string& address, int minutes) override;
    std::vector<std::string> showBanList(const std::string& channel,
                                         const std::vector<std::string>& masks) override;
    bool fillNotifyRow(const Tinquiryitem& request) override;
    void startHostLookup(std::uint64_t serial, const std::string& host) override;

  private:
    Parts m_parts;
};

}  // namespace nalvo
