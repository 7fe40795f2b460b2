#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/commands/request_peers.h"

namespace nalvo::test {

/// Records what the pending requests hand on; the ban list window is a callback the test
/// sets (it may let other replies in meanwhile, as the modal window does).
class RecordingRequestPeers : public RequestPeers {
  public:
    using Strings = std::vector<std::string>;

    void raiseEvent(const std::string& name, const Strings& values) override {
        calls.push_back("event " + name + (values.empty() ? "" : " " + values.front()));
    }
    void ignoreadd(const std::string& nick, const std::string& address, int minutes) override {
        calls.push_back("ignore " + nick + " " + address + " " + std::to_string(minutes));
    }
    Strings showBanList(const std::string& channel, const Strings& masks) override {
        return window ? window(channel, masks) : Strings{};
    }
    bool fillNotifyRow(const Tinquiryitem& request) override {
        calls.push_back("notify " + request.nick);
        return false;
    }
    void startHostLookup(std::uint64_t serial, const std::string& host) override {
        calls.push_back("lookup " + std::to_string(serial) + " " + host);
    }

    std::function<Strings(const std::string&, const Strings&)> window;
    Strings calls;
};

}  // namespace nalvo::test
