#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/channel_listing.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using namespace std::string_literals;

// The names of the shown rows, in their order.
std::vector<std::string> shownNames(const ChannelListing& list) {
    std::vector<std::string> names;
    for (const ChannelRow& row : list.shown())
        names.emplace_back(row.name());
    return names;
}

// A list as it arrives from the server, in fixed columns.
void receive(ChannelListing& list, const std::vector<std::vector<std::string>>& channels) {
    list.begin();
    for (const auto& channel : channels) {
        list.countReceived();
        const std::string entry = ChannelListing::formatEntry(channel[0], channel[1], channel[2]);
        list.add(entry, entryUsers(entry));
    }
}

const std::vector<std::vector<std::string>> kChannels = {{"#gamma", "12", "Gardening tips"},
                                                         {"#Beta", "1", "quiet corner"},
                                                         {"#alpha", "500", "Linux help"},
                                                         {"#arabic", "40", "language practice"},
                                                         {"#stud", "7", "horses"},
                                                         {"#studio", "7", "music production"},
                                                         {"#delta", "501", "just too many"},
                                                         {"#broken", "x1", "count is not a number"},
                                                         {"#epsilon", "30",
                                                          "\x03"
                                                          "4,1red\x02 talk"}};

TEST(ChannelListingTest, FiltersByUsersKeywordAndAdultWords) {
    const struct {
        const char* what;
        int minUsers;
        int maxUsers;
        bool keywordOn;
        const char* keyword;
        bool adult;
        std::vector<std::string> shown;
    } cases[] = {
        {"defaults: 1 to 500 users, bounds included",
         1,
         500,
         false,
         "Keyword",
         false,
         {"#alpha", "#arabic", "#Beta", "#epsilon", "#gamma", "#stud", "#studio"}},
        {"a narrow band of users", 7, 12, false, "", false, {"#gamma", "#stud", "#studio"}},
        {"the keyword in any case, blanks around it ignored",
         1,
         5000,
         true,
         "  LINUX ",
         false,
         {"#alpha"}},
        {"the keyword matches names too", 1, 5000, true, "stud", false, {"#stud", "#studio"}},
        {"adult fragments inside words, and 'stud ' only at a word's end",
         1,
         5000,
         false,
         "",
         true,
         {"#alpha", "#Beta", "#delta", "#epsilon", "#gamma", "#studio"}},
    };
    for (const auto& c : cases) {
        ChannelListing list;
        ChannelListing::Filter& filter = list.filter();
        filter.minUsers = c.minUsers;
        filter.maxUsers = c.maxUsers;
        filter.keywordOn = c.keywordOn;
        filter.keyword = c.keyword;
        filter.removeAdultTopics = c.adult;
        receive(list, kChannels);
        list.refilter();
        EXPECT_EQ(shownNames(list), c.shown) << c.what;
        EXPECT_EQ(list.receivedCount(), static_cast<int>(kChannels.size())) << c.what;
    }
}

TEST(ChannelListingTest, SortsByEachColumnBothWays) {
    ChannelListing list;
    receive(list, {{"#b", "5", "zebra"}, {"#C", "5", "Apple"}, {"#a", "9", "mango"}});
    // While the list arrives it is shown as received; complete, it is in name order.
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"#b", "#C", "#a"}));
    const struct {
        ChannelSort key;
        bool descending;
        std::vector<std::string> order;
    } cases[] = {
        {ChannelSort::Name, false, {"#a", "#b", "#C"}},
        {ChannelSort::Name, true, {"#C", "#b", "#a"}},
        {ChannelSort::Users, false, {"#b", "#C", "#a"}},  // equal counts keep name order
        {ChannelSort::Users, true, {"#a", "#b", "#C"}},
        {ChannelSort::Topic, false, {"#C", "#a", "#b"}},
    };
    for (const auto& c : cases) {
        list.sortBy(ChannelSort::Name, false);
        list.sortBy(c.key, c.descending);
        EXPECT_EQ(shownNames(list), c.order)
            << static_cast<int>(c.key) << (c.descending ? " descending" : " ascending");
    }
    // A list filtered again keeps the chosen order.
    list.sortBy(ChannelSort::Users, true);
    list.refilter();
    EXPECT_EQ(shownNames(list).front(), "#a");
}

TEST(ChannelListingTest, RefilterStripsCodesAndCanShowWhatAnEarlierFilterHid) {
    ChannelListing list;
    list.filter().minUsers = 1000;
    receive(list, {{"#epsilon", "30",
                    "\x03"
                    "4,1red\x02 talk\x1F"}});
    list.refilter();
    EXPECT_TRUE(list.shown().empty());
    list.filter().minUsers = 1;
    list.refilter();
    ASSERT_EQ(list.shown().size(), 1u);
    EXPECT_EQ(list.shown()[0].topic(), "red talk");
    EXPECT_EQ(list.shown()[0].users, 30);
}

TEST(ChannelListingTest, ArchiveIsWrittenAndLoadsBack) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "logs");
    ChannelListing list;
    receive(list, kChannels);
    ASSERT_TRUE(list.finish(folder.path(), "irc.example.net").ok());
    EXPECT_EQ(list.currentListLabel(), "Current List:  irc_example_net.chn");
    EXPECT_EQ(ChannelListing::archiveFiles(folder.path()),
              std::vector<std::string>{"irc_example_net.chn"});

    ChannelListing loaded;
    EXPECT_EQ(loaded.loadArchive(folder.path(), "irc_example_net.chn"),
              ChannelListing::LoadEnd::Loaded);
    EXPECT_EQ(loaded.entries(), list.entries());
    EXPECT_EQ(shownNames(loaded), shownNames(list));
    EXPECT_EQ(loaded.gaugeMaximum(), static_cast<int>(kChannels.size()));
    EXPECT_EQ(loaded.currentListLabel(), "Current List: irc_example_net.chn");

    // With the keyword on, only the matching lines are kept at all.
    loaded.filter().keywordOn = true;
    loaded.filter().keyword = "help";
    ASSERT_EQ(loaded.loadArchive(folder.path(), "irc_example_net.chn"),
              ChannelListing::LoadEnd::Loaded);
    loaded.filter().keywordOn = false;
    loaded.refilter();
    EXPECT_EQ(shownNames(loaded), std::vector<std::string>{"#alpha"});

    EXPECT_FALSE(ChannelListing::deleteArchive(folder.path(), "../nalvo.chn").ok());
    EXPECT_TRUE(ChannelListing::deleteArchive(folder.path(), "irc_example_net.chn").ok());
    EXPECT_TRUE(ChannelListing::archiveFiles(folder.path()).empty());
    EXPECT_EQ(loaded.loadArchive(folder.path(), "irc_example_net.chn"),
              ChannelListing::LoadEnd::CantOpen);
}

TEST(ChannelListingTest, DamagedArchivesReadSafely) {
    const struct {
        const char* what;
        std::string text;
        ChannelListing::LoadEnd end;
        std::vector<std::string> shown;
    } cases[] = {
        {"empty file", "", ChannelListing::LoadEnd::Loaded, {}},
        {"count not a number, CR LF lines",
         "many\r\n#a 3 x\r\n#b 4 y\r\n",
         ChannelListing::LoadEnd::Loaded,
         {"#a", "#b"}},
        {"an empty line ends the list",
         "2\n#a 3 x\n\n#b 4 y\n",
         ChannelListing::LoadEnd::Loaded,
         {"#a"}},
        {"a line without a blank stops loading",
         "3\n#a 3 x\nnonsense\n#b 4 y\n",
         ChannelListing::LoadEnd::Stopped,
         {"#a"}},
        {"no user count, a huge one, binary bytes",
         "3\n#a \n#b 99999999999 t\n#c 2 \0\xff"s,
         ChannelListing::LoadEnd::Loaded,
         {"#c"}},
        {"no final line end", "1\n#a 3 topic", ChannelListing::LoadEnd::Loaded, {"#a"}},
    };
    for (const auto& c : cases) {
        ChannelListing list;
        EXPECT_EQ(list.loadArchiveText(c.text, "x.chn"), c.end) << c.what;
        EXPECT_EQ(shownNames(list), c.shown) << c.what;
    }
}

}  // namespace
}  // namespace nalvo::test
