#pragma once

#include <utility>
#include <vector>

namespace nalvo {

/// Moves the elements which() holds true for out of items, in their order, and returns them;
/// the others stay in theirs.
template <class T, class Which>
std::vector<T> takeWhere(std::vector<T>& items, Which which) {
    std::vector<T> taken;
    for (auto it = items.begin(); it != items.end();) {
        if (!which(*it)) {
            ++it;
            continue;
        }
        taken.push_back(std::move(*it));
        it = items.erase(it);
    }
    return taken;
}

}  // namespace nalvo
