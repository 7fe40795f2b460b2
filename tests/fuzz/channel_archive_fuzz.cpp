// A channel list archive as found in the logs folder, read with any filter: what is kept
// writes out as an archive that reads back the same.
#include <string>

#include "core/settings/channel_listing.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"

namespace nalvo::fuzz {

void fuzzChannelArchive(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    ChannelListing list;
    ChannelListing::Filter& filter = list.filter();
    // Adding 1 keeps each users bound at least 1. The two bounds are drawn separately, so the
    // minimum can end up above the maximum.
    filter.minUsers = static_cast<int>(input.number(5000)) + 1;
    filter.maxUsers = static_cast<int>(input.number(5000)) + 1;
    filter.removeAdultTopics = input.flag();
    filter.keywordOn = input.flag();
    filter.keyword = std::string(input.take(input.number(8)));
    const std::string_view text = input.rest();

    list.loadArchiveText(text, "fuzz.chn");
    require(list.shown().size() <= list.entries().size(), "only kept entries are shown", text);
    for (const ChannelRow& row : list.shown()) {
        require(row.nameEnd <= row.text.size() && row.topicStart <= row.text.size(),
                "a row's parts lie inside it", text);
        require(row.users >= filter.minUsers && row.users <= filter.maxUsers,
                "shown rows pass the users filter", text);
    }
    list.refilter();
    // refilter and the sort run before the snapshot, so the written archive follows whatever order
    // entries() has after sorting.
    list.sortBy(ChannelSort::Topic, true);

    // The rebuilt archive is a count line followed by one entry per line, and it must load through
    // to LoadEnd::Loaded.
    std::string written = std::to_string(list.entries().size()) + "\n";
    for (const std::string& entry : list.entries())
        written += entry + "\n";
    const std::vector<std::string> kept = list.entries();
    // Only the keyword filter is switched off for the reload; the users and adult-topic settings
    // stay as drawn.
    filter.keywordOn = false;
    require(list.loadArchiveText(written, "fuzz.chn") == ChannelListing::LoadEnd::Loaded,
            "a written archive loads to its end", written);
    require(list.entries() == kept, "a written archive reads back the same", written);
}

}  // namespace nalvo::fuzz
