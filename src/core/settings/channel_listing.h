#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/common/signal.h"
#include "core/settings/channel_entry.h"

namespace nalvo {

/// The columns the shown list can be sorted by.
enum class ChannelSort { Name, Users, Topic };

/// The server's channel list: every entry received (or loaded from an archive), the entries
/// the filter lets through, the counters and progress gauge, and the archive files below
/// "logs". The page that shows it reads this model.
class ChannelListing {
  public:
    /// Filter settings of the channel list page.
    struct Filter {
        int minUsers = 1;
        int maxUsers = 500;
        bool keywordOn = false;
        std::string keyword = "Keyword";
        bool removeAdultTopics = false;
        /// Ask the server to filter by users ("LIST >min,<max") even where plain LIST works.
        bool specialProcessing = false;
    };

    /// How loading an archive ended.
    enum class LoadEnd {
        Loaded,   ///< read to its end (or to an empty line)
        Stopped,  ///< a line without a blank ended the reading early
        CantOpen,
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
    /// The archive files below "logs", in name order.
    static std::vector<std::string> archiveFiles(const std::filesystem::path& programFolder);
    /// Deletes one archive file; a name that is not a plain ".chn" file name is refused.
    static Result deleteArchive(const std::filesystem::path& programFolder,
                                std::string_view fileName);

    Filter& filter() { return m_filter; }
    const Filter& filter() const { return m_filter; }
    /// Whether an entry with this user count passes the users and adult-word filters.
    bool passes(std::string_view entry, int users) const;
    /// Whether the keyword filter, when on, finds the keyword in text.
    bool matchesKeyword(std::string_view text) const;

    /// A list is requested: everything received so far is dropped.
    void clear();
    /// A new list starts (321): the entries and the shown list are emptied and the gauge runs
    /// up to the server's channel count.
    void begin();
    /// One entry of the list: always archived; shown when the filter lets it through.
    /// Returns true when it is shown.
    bool add(const std::string& entry, int users);
    /// The list is complete (323): the shown list is sorted and the archive "logs/<name>" is
    /// written below the program folder.
    Result finish(const std::filesystem::path& programFolder, std::string_view host);
    /// Builds the shown list again from every entry with the current filter.
    void refilter();
    /// Reads an archive from "logs" (see loadArchiveText).
    LoadEnd loadArchive(const std::filesystem::path& programFolder, std::string_view fileName);
    /// Replaces the list with an archive's text: the count on its first line, then one entry a
    /// line up to an empty line. The keyword filter decides which lines are kept at all.
    LoadEnd loadArchiveText(std::string_view text, std::string_view fileName);

    /// Sorts the shown list; later lists are sorted the same way.
    void sortBy(ChannelSort key, bool descending);
    ChannelSort sortKey() const { return m_sortKey; }
    bool sortDescending() const { return m_descending; }

    const std::vector<std::string>& entries() const { return m_entries; }
    const std::vector<ChannelRow>& shown() const { return m_shown; }
    int receivedCount() const { return m_received; }
    void countReceived();
    /// The server's own count of channels (numeric 254), the progress gauge's maximum.
    int serverChannelCount() const { return m_serverChannels; }
    void setServerChannelCount(int count) { m_serverChannels = count; }
    const std::string& currentArchive() const { return m_archive; }
    /// The label above the list: which list is shown.
    const std::string& currentListLabel() const { return m_label; }
    int gaugeMaximum() const { return m_gaugeMax; }
    int gaugeValue() const { return m_gaugeValue; }

    /// The shown list was replaced as a whole (also fired for counters and the label).
    Signal<> changed;
    /// One row was appended at the end of the shown list while a list arrives.
    Signal<> rowAppended;

  private:
    void show(std::string text, int users);
    void sortShown();

    Filter m_filter;
    std::vector<std::string> m_entries;
    std::vector<ChannelRow> m_shown;
    ChannelSort m_sortKey = ChannelSort::Name;
    bool m_descending = false;
    int m_received = 0;
    int m_serverChannels = 0;
    int m_gaugeMax = 0;
    int m_gaugeValue = 0;
    std::string m_archive;
    std::string m_label;
};

}  // namespace nalvo
