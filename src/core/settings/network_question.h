#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/prompts.h"

namespace nalvo {

/// The question behind the notify and ignore pages' "Network..." button: which network an
/// entry holds on, named as the picker names it, or none for every network.
class NetworkQuestion {
  public:
    struct Parts {
        Prompts& prompts;
        /// The names of the networks open now, offered in the question's hint.
        std::function<std::vector<std::string>()> openNetworks;
    };

    explicit NetworkQuestion(Parts parts);

    /// Asks for the network of the entry for nick, showing the one it names now: the name
    /// cleaned, empty for every network, nothing when cancelled.
    std::optional<std::string> ask(const std::string& nick, const std::string& network) const;

  private:
    Parts m_parts;
};

}  // namespace nalvo
