#include "core/dcc/transfer_rows.h"

#include <algorithm>

namespace nalvo {

std::uint64_t TransferRows::add(TransferRow row) {
    row.id = m_nextId++;
    const std::uint64_t id = row.id;
    m_rows.push_back(std::move(row));
    added(id);
    return id;
}

TransferRow* TransferRows::find(std::uint64_t id) {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [id](const TransferRow& r) { return r.id == id; });
    return found == m_rows.end() ? nullptr : &*found;
}

const TransferRow* TransferRows::find(std::uint64_t id) const {
    return const_cast<TransferRows*>(this)->find(id);
}

void TransferRows::touch(std::uint64_t id) {
    if (find(id)) changed(id);
}

void TransferRows::remove(std::uint64_t id) {
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [id](const TransferRow& r) { return r.id == id; });
    if (found == m_rows.end()) return;
    m_rows.erase(found);
    removed(id);
}

bool isDeadStatus(const std::string& status) {
    return status.starts_with("Done.") || status.starts_with("Timeout") ||
           status.starts_with("Transfer") || status.starts_with("Error");
}

}  // namespace nalvo
