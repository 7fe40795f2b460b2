#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/signal.h"

namespace nalvo {

/// One row of the "Sending" or "Receiving" list. Rows outlive their transfers: a finished
/// transfer's row keeps its last texts until the user removes it.
struct TransferRow {
    std::uint64_t id = 0;
    std::string nick;         ///< "Destination" or "From"
    std::string fileName;     ///< folder and file name
    std::string completed;    ///< "---", then a percentage such as "42%"
    std::string size;         ///< bytes, decimal
    std::string transferred;  ///< "Sent" or "Received", bytes
    std::string rate;         ///< "K/sec."
    std::string status;
    /// For the progress bar: bytes done of the whole (0 of 0 before it starts).
    std::uint64_t doneBytes = 0;
    std::uint64_t totalBytes = 0;
};

/// The rows of one list, in order of creation. The page observes the signals.
class TransferRows {
  public:
    /// Adds a row (its id is given here) and returns the id.
    std::uint64_t add(TransferRow row);
    /// The row, or none when it was removed.
    TransferRow* find(std::uint64_t id);
    const TransferRow* find(std::uint64_t id) const;
    /// Tells the observers that a row's texts changed.
    void touch(std::uint64_t id);
    void remove(std::uint64_t id);
    const std::vector<TransferRow>& rows() const { return m_rows; }

    Signal<std::uint64_t> added;
    Signal<std::uint64_t> changed;
    Signal<std::uint64_t> removed;

  private:
    std::vector<TransferRow> m_rows;
    std::uint64_t m_nextId = 1;
};

/// Whether a status text is one the remove buttons treat as finished ("Done.", "Timeout...",
/// "Transfer Terminated by...", and the error texts, which end a transfer too).
bool isDeadStatus(const std::string& status);

}  // namespace nalvo
