#include "core/common/wiring.h"

#include <stdexcept>
#include <string>

namespace nalvo {

void requireWired(std::string_view subsystem, std::initializer_list<Link> links) {
    std::string unset;
    for (const Link& link : links)
        if (!link.set) unset += (unset.empty() ? "" : ", ") + std::string(link.name);
    if (!unset.empty())
        throw std::logic_error(std::string(subsystem) +
                               " is built with links left unset: " + unset);
}

}  // namespace nalvo
