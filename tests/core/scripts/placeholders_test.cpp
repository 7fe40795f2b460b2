#include <gtest/gtest.h>

#include "core/scripts/placeholders.h"

namespace nalvo::test {
namespace {

// Values that stand in a command line must be one plain word each: the placeholder named is the
// first whose value would change the command, none when every used value is plain.
TEST(PlaceholdersTest, AValueThatWouldChangeACommandIsNamed) {
    const struct {
        const char* text;
        PlaceholderValues values;
        const char* unfit;
    } cases[] = {
        {"/whois <nick>", {"bob", "me", "#c", "w"}, ""},
        {"/whois <nick>", {"x  /quit", "me", "#c", "w"}, "<nick>"},
        {"/whois <nick>", {"x\\\\\\/quit", "me", "#c", "w"}, "<nick>"},
        {"/whois <nick>", {"/quit", "me", "#c", "w"}, "<nick>"},
        {"MODE <channel> +v <nick>", {"bob", "me", "", "w"}, "<channel>"},
        {"KICK #c <nick> :bye", {":x", "me", "#c", "w"}, "<nick>"},
        {"MODE #c +v <nick>", {"bob", "me", "#c x", "w"}, ""},  // an unused value is no matter
        // The user's own words may be several; still none may start a command.
        {"say <word> to <yournick>", {"bob", "me", "#c", "a b"}, ""},
        {"say <word> to <yournick>", {"bob", "me", "#c", "a /quit"}, "<word>"},
    };
    for (const auto& c : cases) {
        const auto unfit = unfitPlaceholder(c.text, c.values);
        EXPECT_EQ(unfit ? unfit->name : "", std::string_view(c.unfit)) << c.text;
    }
}

}  // namespace
}  // namespace nalvo::test
