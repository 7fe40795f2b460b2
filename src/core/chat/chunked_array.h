#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace nalvo {

/// An append-only array kept in chunks of 4 KiB: it grows without moving what it holds, costs
/// well under one percent beyond its elements (a deque's 512-byte nodes cost about five), and
/// a short array stays small.
template <typename T>
class ChunkedArray {
  public:
    static constexpr std::size_t kChunk = 4096 / sizeof(T);

    void push_back(const T& value) {
        if (m_size % kChunk == 0) m_chunks.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
        m_chunks.back()[m_size % kChunk] = value;
        ++m_size;
    }
    T& operator[](std::size_t index) { return m_chunks[index / kChunk][index % kChunk]; }
    const T& operator[](std::size_t index) const {
        return m_chunks[index / kChunk][index % kChunk];
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    /// Drops everything and gives the memory back.
    void clear() {
        std::vector<std::unique_ptr<T[]>>().swap(m_chunks);
        m_size = 0;
    }

    /// The first index in [0, size()) whose element `before(value, element)` says comes after
    /// `value` (as std::upper_bound), for arrays sorted by that order.
    template <typename V, typename Less>
    std::size_t upperBound(const V& value, Less before) const {
        std::size_t low = 0;
        std::size_t high = m_size;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (before(value, (*this)[middle]))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }

  private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_size = 0;
};

}  // namespace nalvo
