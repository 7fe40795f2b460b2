#include <gtest/gtest.h>

#include <string>

#include "core/settings/favourite_channels.h"

namespace nalvo::test {
namespace {

TEST(FavouriteChannelsTest, StoredFormsReadBack) {
    const struct {
        const char* what;
        std::string stored;
        FavouriteChannel favourite;
    } cases[] = {
        {"all five fields",
         "#c\x82"
         "desc\x82key\x82https://x.example\x82/op a\\\\\\/op b",
         {"#c", "desc", "key", "https://x.example", "/op a\\\\\\/op b"}},
        {"UTF-8 text holding the byte 0x82 (\xC5\x82)",
         "#c\x82Wroc\xC5\x82"
         "aw\x82\x82\x82",
         {"#c",
          "Wroc\xC5\x82"
          "aw",
          "", "", ""}},
        {"the older form",
         "#old  -  an old description",
         {"#old", "an old description", "", "", ""}},
        {"a channel alone", "#alone", {"#alone", "", "", "", ""}},
        {"fewer fields than five", "#few\x82just this", {"#few", "just this", "", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseFavourite(c.stored), c.favourite) << c.what;
        EXPECT_EQ(parseFavourite(storedFavourite(c.favourite)), c.favourite) << c.what;
    }
}

// Channel names and topics come from the server's list: whatever bytes they hold, they stay in
// their own field and never become the join commands (or another field) when read back.
TEST(FavouriteChannelsTest, FieldsFromTheServerNeverSpillIntoTheJoinCommands) {
    const struct {
        const char* what;
        FavouriteChannel favourite;
        FavouriteChannel readBack;
    } cases[] = {
        {"separators in a topic",
         {"#c", "x\x82\x82\x82/quit", "", "", ""},
         {"#c",
          "x???"
          "/quit",
          "", "", ""}},
        {"separators in a channel name",
         {"#c\x82\x82\x82\x82/quit", "", "", "", ""},
         {"#c????"
          "/quit",
          "", "", "", ""}},
        {"a topic ending inside a character",
         {"#c", "caf\xC3", "", "https://x.example", "/op me"},
         {"#c", "caf?", "", "https://x.example", "/op me"}},
        {"a topic ending two bytes into a three-byte character",
         {"#c", "x\xE2\x82", "", "", "/op me"},
         {"#c", "x?", "", "", "/op me"}},
        {"a whole character is kept",
         {"#c",
          "Wroc\xC5\x82"
          "aw \xE2\x82\xAC",
          "", "", ""},
         {"#c",
          "Wroc\xC5\x82"
          "aw \xE2\x82\xAC",
          "", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFavourite(storedFavourite(c.favourite)), c.readBack) << c.what;
}

}  // namespace
}  // namespace nalvo::test
