#pragma once

#include <string>
#include <vector>

#include "core/common/signal.h"
#include "core/settings/settings.h"

namespace nalvo {

/// The ten most recent connections that logged in, newest first, for one-click reconnection.
/// Each entry is kept as one text: name, 0x01, host, 0x01, port, 0x01, command.
class RecentConnections {
  public:
    static constexpr std::size_t kMaxEntries = 10;

    /// A connection logged in: an equal entry moves to the front, a new one is put there.
    void AddRecent(const std::string& name, const std::string& host, const std::string& port,
                   const std::string& command);
    /// The fields of entry index; an entry without all separators gives empty fields.
    RecentConnection RecentEntry(std::size_t index) const;

    std::size_t size() const { return m_entries.size(); }
    const std::vector<std::string>& entries() const { return m_entries; }
    /// Replaces the list (from the settings' slots), newest first; free slots are skipped.
    void setEntries(const std::vector<RecentConnection>& connections);
    std::vector<RecentConnection> connections() const;

    Signal<> changed;

  private:
    std::vector<std::string> m_entries;
};

}  // namespace nalvo
