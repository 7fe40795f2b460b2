#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/common/take_where.h"

namespace nalvo {

/// The file transfers of one direction that are under way. A transfer can be removed from
/// inside one of its own socket handlers, so a removed one is ended at once but freed only at
/// the next sweep (or freeEnded()), when no handler of it can be running.
/// Transfer::end() closes its sockets and files and marks it ended.
template <class Transfer>
class LiveTransfers {
  public:
    using List = std::vector<std::unique_ptr<Transfer>>;

    const List& all() const { return m_live; }
    bool empty() const { return m_live.empty(); }
    std::size_t size() const { return m_live.size(); }

    Transfer& add(std::unique_ptr<Transfer> transfer) {
        m_live.push_back(std::move(transfer));
        return *m_live.back();
    }

    /// Ends the transfer and takes it out; nothing when it is not (or no longer) here.
    void remove(Transfer& transfer) {
        const auto found = std::find_if(m_live.begin(), m_live.end(),
                                        [&](const auto& t) { return t.get() == &transfer; });
        if (found == m_live.end()) return;
        std::unique_ptr<Transfer> gone = std::move(*found);
        m_live.erase(found);
        gone->end();
        m_ended.push_back(std::move(gone));
    }

    void removeAll() {
        while (!m_live.empty())
            remove(*m_live.front());
    }

    /// Removes every transfer which() holds true for.
    template <class Which>
    void removeWhere(Which which) {
        List matching = takeWhere(
            m_live, [&](const std::unique_ptr<Transfer>& transfer) { return which(*transfer); });
        for (auto& gone : matching) {
            gone->end();
            m_ended.push_back(std::move(gone));
        }
    }

    /// Frees what was removed, then offers each transfer to done, which returns true for one
    /// that is over: it is removed. False when no transfer is left.
    template <class Done>
    bool sweep(Done done) {
        freeEnded();
        for (bool removed = true; removed;) {
            removed = false;
            for (const auto& owned : m_live) {
                if (!done(*owned)) continue;
                remove(*owned);
                removed = true;
                break;
            }
        }
        return !m_live.empty();
    }

    void freeEnded() { m_ended.clear(); }

  private:
    List m_live;
    List m_ended;
};

}  // namespace nalvo
