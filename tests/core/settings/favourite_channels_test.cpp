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

}  // namespace
}  // namespace nalvo::test
