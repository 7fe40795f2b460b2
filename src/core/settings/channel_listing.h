#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"

namespace nalvo {

/// The server's channel list as it arrives (LIST replies): every entry received, the entries
/// the filter lets through in name order, the counters, and the archive file written when the
/// list is complete. The page that shows it reads this model.
class ChannelListing {
  public:
    /// Filter settings of the channel list page.
    struct Filter {
        int minUsers = 1;
        int maxUsers = 500;
        bool keywordOn = false;
        std::string keyword = "Keyword";
        bool removeAdultTopics = false;
    };

    /// The words and fragments whose presence marks a channel as adult.
    static const std::vector<std::string>& adultWords();

    /// One entry in fixed columns: the name padded to 25, two blanks, the user count padded to
    /// 5, three blanks, the topic (its control codes already removed).
    static std::string formatEntry(std::string_view channel, std::string_view users,
                                   std::string_view topic);
    /// The archive's file name for a server: every "." replaced by "_", then ".chn"; anything
    /// that could leave the logs folder is replaced too.
    static std::string archiveName(std::string_view host);

    Filter& filter() { return m_filter; }
    const Filter& filter() const { return m_filter; }

    /// A new list starts (321): the entries and the shown list are emptied.
    void begin();
    /// One entry of the list: always archived; shown when the filter lets it through.
    /// Returns true when it is shown.
    bool add(const std::string& entry, int users);
    /// The list is complete (323): the archive "logs/<name>" is written below the program
    /// folder.
    Result finish(const std::filesystem::path& programFolder, std::string_view host);

    const std::vector<std::string>& entries() const { return m_entries; }
    const std::vector<std::string>& shown() const { return m_shown; }
    int receivedCount() const { return m_received; }
    void countReceived() { ++m_received; }
    /// The server's own count of channels (numeric 254), the progress gauge's maximum.
    int serverChannelCount() const { return m_serverChannels; }
    void setServerChannelCount(int count) { m_serverChannels = count; }
    const std::string& currentArchive() const { return m_archive; }

    Signal<> changed;

  private:
    bool passesAdultFilter(std::string_view entry) const;

    Filter m_filter;
    std::vector<std::string> m_entries;
    std::vector<std::string> m_shown;  // kept in name order
    int m_received = 0;
    int m_serverChannels = 0;
    std::string m_archive;
};

}  // namespace nalvo
