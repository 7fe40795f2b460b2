#include "core/dcc/dcc_chat_requests.h"

#include <optional>
#include <vector>

#include "core/common/text.h"
#include "core/dcc/dcc_chat_offer.h"
#include "core/dcc/dcc_chats.h"
#include "core/dcc/dcc_networks.h"
#include "core/ports/prompts.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// "When a User Requests a DCC Chat".
constexpr int kIgnoreIt = 0;
constexpr int kAskFirst = 2;

// The prompt's buttons, in the order of their results.
enum Answer { kAccept = 0, kReject = 1, kIgnoreUser = 2 };

}  // namespace

void DccChatRequests::inboundDccChat(NetworkId network, const std::string& nick,
                                     const std::string& userHost, const std::string& text) {
    handle({network, nick, userHost, text});
    handleWaiting();
}

void DccChatRequests::resetPrompts(NetworkId network) {
    std::erase_if(m_waiting, [network](const Request& r) { return r.network == network; });
    if (m_promptOpen && m_promptNetwork == network) m_promptNetworkReset = true;
}

void DccChatRequests::handle(const Request& request) {
    const std::optional<DccChatOffer> offer = parseDccChatOffer(request.text);
    if (!offer || isOwnNick(m_parts.networks, request.network, request.nick)) return;
    // The answer to the user's own passive offer: the user asked for this chat already.
    const bool answer =
        !offer->isPassive() && !offer->token.empty() &&
        m_parts.chats.awaitsPassiveAnswer(request.network, request.nick, offer->token);
    if (!answer) {
        if (m_parts.settings.dcc.chatInboundAction == kIgnoreIt) return;
        if (m_parts.chats.hasChatWith(request.network, request.nick)) return;
    }
    const bool ask =
        !offer->risk.empty() || (!answer && m_parts.settings.dcc.chatInboundAction == kAskFirst);
    if (!ask) {
        takeUp(request, *offer, answer);
        return;
    }
    if (m_promptOpen) {
        if (m_waiting.size() < kMaxWaiting) m_waiting.push_back(request);
        return;
    }
    prompt(request, *offer, answer);
}

void DccChatRequests::prompt(const Request& request, const DccChatOffer& offer, bool answer) {
    std::string text = request.nick + " has requested a DCC Chat";
    if (!offer.risk.empty())
        text += "\n\nThis offer looks unsafe. " + offer.risk + " Accept it only if you trust " +
                request.nick + ".";
    m_promptNetwork = request.network;
    m_promptNetworkReset = false;
    m_promptOpen = true;
    const int result =
        m_parts.prompts.choose(kTitle, text, {"Accept", "Reject", "Ignore this User"});
    m_promptOpen = false;
    if (m_promptNetworkReset) return;  // the connection went down while the prompt was open
    if (result == kAccept) {
        if (answer || !m_parts.chats.hasChatWith(request.network, request.nick))
            takeUp(request, offer, answer);
    } else if (result == kIgnoreUser) {
        m_parts.ignoreUser(request.nick, request.userHost);
    }
}

void DccChatRequests::takeUp(const Request& request, const DccChatOffer& offer, bool answer) {
    const NetworkId network = request.network;
    const std::string& nick = request.nick;
    if (answer)
        m_parts.chats.takePassiveAnswer(network, nick, offer.token, offer.address, offer.port);
    else if (offer.isPassive())
        m_parts.chats.answerPassiveOffer(network, nick, offer.token);
    else
        m_parts.chats.acceptdccchat(network, nick, offer.address, offer.port);
}

// Requests that waited for the prompt are handled in order of arrival, each from the start
// as if it had just come. Only the outermost call walks the queue, so the stack stays flat.
void DccChatRequests::handleWaiting() {
    if (m_handlingWaiting || m_promptOpen) return;
    m_handlingWaiting = true;
    while (!m_waiting.empty()) {
        const Request next = m_waiting.front();
        m_waiting.pop_front();
        handle(next);
    }
    m_handlingWaiting = false;
}

}  // namespace nalvo
