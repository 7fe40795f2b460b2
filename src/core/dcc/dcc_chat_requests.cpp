#include "core/dcc/dcc_chat_requests.h"

#include <optional>
#include <vector>

#include "core/common/text.h"
#include "core/dcc/dcc_chat_offer.h"
#include "core/dcc/dcc_chats.h"
#include "core/net/irc_session.h"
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

void DccChatRequests::inboundDccChat(const std::string& nick, const std::string& userHost,
                                     const std::string& text) {
    handle({nick, userHost, text});
    handleWaiting();
}

void DccChatRequests::resetPrompts() {
    m_waiting.clear();
    ++m_resets;
}

void DccChatRequests::handle(const Request& request) {
    const std::optional<DccChatOffer> offer = parseDccChatOffer(request.text);
    if (!offer || equalsNoCase(request.nick, m_parts.session.currentNickname())) return;
    // The answer to the user's own passive offer: the user asked for this chat already.
    const bool answer = !offer->isPassive() && !offer->token.empty() &&
                        m_parts.chats.awaitsPassiveAnswer(request.nick, offer->token);
    if (!answer) {
        if (m_parts.settings.dcc.chatInboundAction == kIgnoreIt) return;
        if (m_parts.chats.hasChatWith(request.nick)) return;
    }
    const bool ask =
        !offer->risk.empty() || (!answer && m_parts.settings.dcc.chatInboundAction == kAskFirst);
    if (!ask) {
        takeUp(request.nick, *offer, answer);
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
    const std::uint64_t resets = m_resets;
    m_promptOpen = true;
    const int result =
        m_parts.prompts.choose(kTitle, text, {"Accept", "Reject", "Ignore this User"});
    m_promptOpen = false;
    if (resets != m_resets) return;  // the connection went down while the prompt was open
    if (result == kAccept) {
        if (answer || !m_parts.chats.hasChatWith(request.nick)) takeUp(request.nick, offer, answer);
    } else if (result == kIgnoreUser) {
        m_parts.ignoreUser(request.nick, request.userHost);
    }
}

void DccChatRequests::takeUp(const std::string& nick, const DccChatOffer& offer, bool answer) {
    if (answer)
        m_parts.chats.takePassiveAnswer(nick, offer.token, offer.address, offer.port);
    else if (offer.isPassive())
        m_parts.chats.answerPassiveOffer(nick, offer.token);
    else
        m_parts.chats.acceptdccchat(nick, offer.address, offer.port);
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
