#pragma once

#include <string_view>
#include <utility>

#include "core/common/fault_guard.h"

namespace nalvo {

/// Runs a handler the event loop called through the guard, when the adapter was given one;
/// without one (a test's own adapter) a fault goes on to the application's last net.
template <typename Handler>
void guardedCall(FaultGuard* guard, std::string_view what, Handler&& handler) {
    if (guard)
        guard->run(what, std::forward<Handler>(handler));
    else
        std::forward<Handler>(handler)();
}

}  // namespace nalvo
