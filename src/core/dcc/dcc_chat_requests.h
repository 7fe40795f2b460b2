#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "core/chat/network_id.h"
#include "core/common/wiring.h"

namespace nalvo {

class DccChats;
class DccNetworks;
class Prompts;
struct DccChatOffer;
struct Settings;

/// Other users' requests for a DCC chat: ignored, taken up at once or put to the user in the
/// "DCC Chat Request" prompt, as "When a User Requests a DCC Chat" says. Requests that come
/// while the prompt is open wait and are put to the user one after another. An offer that
/// names a port below 1024 or the address 0 is always put to the user, with the reason.
class DccChatRequests {
  public:
    struct Parts {
        DccChats& chats;
        Prompts& prompts;
        DccNetworks& networks;
        const Settings& settings;
        /// "Ignore this User": nick and user@host join the ignore list for its default time.
        std::function<void(const std::string& nick, const std::string& userHost)> ignoreUser;
    };

    static constexpr const char* kTitle = "DCC Chat Request";
    /// Requests waiting for the prompt beyond this many are dropped.
    static constexpr std::size_t kMaxWaiting = 50;

    explicit DccChatRequests(Parts parts) : m_parts(std::move(parts)) {
        requireWired("DccChatRequests", {{"ignoreUser", bool(m_parts.ignoreUser)}});
    }

    /// A CTCP "DCC CHAT chat ..." request from nick on the network (text is the CTCP body).
    void inboundDccChat(NetworkId network, const std::string& nick, const std::string& userHost,
                        const std::string& text);
    /// The network's IRC connection went down: its waiting requests are dropped, and the
    /// answer to a prompt still open for one of its requests is not acted on.
    void resetPrompts(NetworkId network);

    bool promptOpen() const { return m_promptOpen; }

  private:
    struct Request {
        NetworkId network = kFirstNetwork;
        std::string nick;
        std::string userHost;
        std::string text;
    };

    void handle(const Request& request);
    void prompt(const Request& request, const DccChatOffer& offer, bool answer);
    void takeUp(const Request& request, const DccChatOffer& offer, bool answer);
    void handleWaiting();

    Parts m_parts;
    bool m_promptOpen = false;
    bool m_handlingWaiting = false;
    /// The network whose request the open prompt asks about, and whether it went down since.
    NetworkId m_promptNetwork = kFirstNetwork;
    bool m_promptNetworkReset = false;
    std::deque<Request> m_waiting;  // `queuedchatrequests`
};

}  // namespace nalvo
