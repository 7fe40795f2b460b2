#pragma once

#include <initializer_list>
#include <string_view>

namespace nalvo {

/// One link of a subsystem to the rest of the client: its name and whether it was set.
struct Link {
    std::string_view name;
    bool set;
};

/// A subsystem built with a link left unset would fail much later, far from the cause, or
/// quietly do nothing. It fails at once instead: throws std::logic_error naming the subsystem
/// and every link left unset.
void requireWired(std::string_view subsystem, std::initializer_list<Link> links);

}  // namespace nalvo
