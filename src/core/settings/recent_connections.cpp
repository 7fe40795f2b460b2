/*
 * Keeps up to ten recent connections as joined texts, newest first, and parses them back into
 * fields. AddRecent and setEntries both emit changed after editing, and connections reads each
 * entry back through RecentEntry.
 */
#include "core/settings/recent_connections.h"

#include <algorithm>

#include "core/settings/server_record.h"

namespace nalvo {

namespace {
std::string entryText(const RecentConnection& c) {
    const char sep = kFieldSeparator;
    // The command goes last because RecentEntry gives it everything after the third separator.
    return c.display + sep + c.host + sep + c.port + sep + c.command;
}
}  // namespace

void RecentConnections::AddRecent(const std::string& name, const std::string& host,
                                  const std::string& port, const std::string& command) {
    const std::string entry = entryText({name, host, port, command});
    // Equality compares the whole joined text, so an entry with the same host but another name,
    // port or command stays a separate entry.
    const auto found = std::find(m_entries.begin(), m_entries.end(), entry);
    if (found != m_entries.end()) m_entries.erase(found);
    m_entries.insert(m_entries.begin(), entry);
    // With ten entries and a new one, the oldest is cut off.
    if (m_entries.size() > kMaxEntries) m_entries.resize(kMaxEntries);
    changed();
}

RecentConnection RecentConnections::RecentEntry(std::size_t index) const {
    RecentConnection out;
    if (index >= m_entries.size()) return out;
    const std::string& entry = m_entries[index];
    const std::size_t first = entry.find(kFieldSeparator);
    const std::size_t second =
        first == std::string::npos ? first : entry.find(kFieldSeparator, first + 1);
    const std::size_t third =
        second == std::string::npos ? second : entry.find(kFieldSeparator, second + 1);
    // Fewer than three separators gives an all-empty connection rather than a partly filled one.
    if (third == std::string::npos) return out;
    out.display = entry.substr(0, first);
    out.host = entry.substr(first + 1, second - first - 1);
    out.port = entry.substr(second + 1, third - second - 1);
    out.command = entry.substr(third + 1);
    return out;
}

void RecentConnections::setEntries(const std::vector<RecentConnection>& connections) {
    m_entries.clear();
    for (const RecentConnection& c : connections) {
        if (m_entries.size() == kMaxEntries) break;
        if (c.isFree()) continue;
        m_entries.push_back(entryText(c));
    }
    // changed fires even when the new list equals the old one.
    changed();
}

std::vector<RecentConnection> RecentConnections::connections() const {
    std::vector<RecentConnection> out;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        out.push_back(RecentEntry(i));
    return out;
}

}  // namespace nalvo
