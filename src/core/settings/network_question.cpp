#include "core/settings/network_question.h"

#include "core/common/wiring.h"
#include "core/settings/network_scope.h"

namespace nalvo {

NetworkQuestion::NetworkQuestion(Parts parts) : m_parts(std::move(parts)) {
    requireWired("NetworkQuestion", {{"openNetworks", bool(m_parts.openNetworks)}});
}

std::optional<std::string> NetworkQuestion::ask(const std::string& nick,
                                                const std::string& network) const {
    std::string open;
    for (const std::string& name : m_parts.openNetworks())
        open += (open.empty() ? "" : ", ") + name;
    std::string hint =
        "The network where the entry for " + nick + " holds, named as in the conversation list";
    if (!open.empty()) hint += " (open now: " + open + ")";
    hint += ".  Leave it empty for every network.";
    const std::optional<std::string> answer =
        m_parts.prompts.askText("Network of " + nick, hint, network);
    if (!answer) return std::nullopt;
    return cleanNetworkName(*answer);
}

}  // namespace nalvo
