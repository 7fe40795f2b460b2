#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include "core/common/wiring.h"

namespace nalvo {

class DccChats;
class IrcSession;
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
        IrcSession& session;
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

    /// A CTCP "DCC CHAT chat ..." request from nick (text is the CTCP body).
    void inboundDccChat(const std::string& nick, const std::string& userHost,
                        const std::string& text);
    /// The IRC connection went down: waiting requests are dropped, and the answer to a prompt
    /// still open is not acted on.
    void resetPrompts();

    bool promptOpen() const { return m_promptOpen; }

  private:
    struct Request {
        std::string nick;
        std::string userHost;
        std::string text;
    };

    void handle(const Request& request);
    void prompt(const Request& request, const DccChatOffer& offer, bool answer);
    void takeUp(const std::string& nick, const DccChatOffer& offer, bool answer);
    void handleWaiting();

    Parts m_parts;
    bool m_promptOpen = false;
    bool m_handlingWaiting = false;
    std::uint64_t m_resets = 0;
    std::deque<Request> m_waiting;  // `queuedchatrequests`
};

}  // namespace nalvo
