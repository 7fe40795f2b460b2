#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/tinquiryitem.h"

namespace nalvo {

/// What the pending requests hand to other parts of the client once an answer is complete.
class RequestPeers {
  public:
    virtual ~RequestPeers() = default;

    /// A named event for the script engine and the event sounds (no conversation).
    virtual void raiseEvent(const std::string& name, const std::vector<std::string>& values) = 0;
    /// Puts nick on the ignore list for minutes; 0 ignores for good.
    virtual void ignoreadd(const std::string& nick, const std::string& address, int minutes) = 0;
    /// Shows the ban list window of channel modally with masks in order. Returns the masks
    /// the user chose to unban ("UnBan"), none for "Close". Events run while it is open.
    virtual std::vector<std::string> showBanList(const std::string& channel,
                                                 const std::vector<std::string>& masks) = 0;
    /// Fills the notify list row of the request's nick with a "radar" answer and refreshes
    /// the list. False when no row has that nick: the request then waits for its expiry.
    virtual bool fillNotifyRow(const Tinquiryitem& request) = 0;
    /// Looks up host for the "dns" request with this serial, after the lookups asked before;
    /// the answer comes back through the host-lookup completion.
    virtual void startHostLookup(std::uint64_t serial, const std::string& host) = 0;
};

}  // namespace nalvo
