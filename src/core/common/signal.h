#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nalvo {

/// A typed list of listeners that core models notify of changes. Listeners are called in the
/// order they connected; connecting or disconnecting while notifying is safe (a listener
/// added during a notification is first called on the next one). Neither copied nor moved:
/// a copy would share the listeners, and connections point at the signal's own list.
template <typename... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

  private:
    struct Entry {
        std::size_t id;
        Slot slot;
    };
    struct State {
        std::vector<Entry> entries;
        int depth = 0;  // nesting of notifications in progress
    };

  public:
    /// Disconnects its listener when destroyed or reset; move-only.
    class Connection {
      public:
        Connection() = default;
        Connection(std::weak_ptr<State> state, std::size_t id)
            : m_state(std::move(state)), m_id(id) {}
        Connection(Connection&& other) noexcept { *this = std::move(other); }
        Connection& operator=(Connection&& other) noexcept {
            if (this != &other) {
                reset();
                m_state = std::move(other.m_state);
                m_id = std::exchange(other.m_id, 0);
            }
            return *this;
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { reset(); }

        void reset() {
            if (auto state = m_state.lock()) {
                for (Entry& entry : state->entries)
                    if (entry.id == m_id) entry.slot = nullptr;
            }
            m_state.reset();
        }

      private:
        std::weak_ptr<State> m_state;
        std::size_t m_id = 0;
    };

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) = delete;
    Signal& operator=(Signal&&) = delete;

    /// Adds a listener for the life of the returned connection.
    [[nodiscard]] Connection connect(Slot slot) {
        m_state->entries.push_back({++m_lastId, std::move(slot)});
        return Connection(m_state, m_lastId);
    }

    void operator()(Args... args) const {
        // Keep the list alive even if the signal's owner is destroyed by a listener.
        std::shared_ptr<State> state = m_state;
        const std::size_t count = state->entries.size();
        ++state->depth;
        for (std::size_t i = 0; i < count; ++i) {
            Slot slot = state->entries[i].slot;
            if (slot) slot(args...);
        }
        // Disconnected entries are removed only when no notification is walking the list.
        if (--state->depth == 0)
            std::erase_if(state->entries, [](const Entry& entry) { return !entry.slot; });
    }

  private:
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::size_t m_lastId = 0;
};

}  // namespace nalvo
