#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/net/port_selection.h"

namespace nalvo {
namespace {

// Failed attempts on one host, each starting from the port the previous one tried.
TEST(PortSelection, WalksTheListOnTheSameHostAndWraps) {
    const struct {
        const char* list;
        std::vector<int> tried;
    } cases[] = {
        {"6667,6668,7000", {6667, 6668, 7000, 6667}},
        // Whole entries are compared: 667 is not taken for the 667 inside 6667.
        {"6667,667,7000", {6667, 667, 7000, 6667}},
        {"6667,66,667", {6667, 66, 667, 6667}},
        // Empty entries are skipped on every attempt.
        {"6667,,7000", {6667, 7000, 6667}},
        {"6667,", {6667, 6667, 6667}},
        {",6667,,7000,", {6667, 7000, 6667}},
        {"6667,+6697", {6667, 6697, 6667}},
    };
    for (const auto& c : cases) {
        int stored = 0;
        std::string previous = "other.example.net";
        std::vector<int> tried;
        for (std::size_t attempt = 0; attempt < c.tried.size(); ++attempt) {
            const PortChoice choice = choosePort(c.list, "irc.example.net", previous, stored);
            ASSERT_TRUE(choice.valid) << c.list << " attempt " << attempt;
            tried.push_back(choice.port);
            stored = choice.port;
            previous = "irc.example.net";
        }
        EXPECT_EQ(tried, c.tried) << c.list;
    }
}

TEST(PortSelection, Cases) {
    struct Case {
        const char* list;
        const char* host;
        const char* previous;
        int stored;
        bool valid;
        int port;
        bool tls;
    } cases[] = {
        // A completed login on 6668 is retried there, whatever the list.
        {"6667,6668,7000", "a", "a", 6668 + kLoggedInPortMarker, true, 6668, false},
        // A different host always starts at the first entry.
        {"6667,6668,7000", "b", "a", 6668 + kLoggedInPortMarker, true, 6667, false},
        // A stored port not in the list starts over.
        {"6667,6668", "a", "a", 9999, true, 6667, false},
        // No comma: the list is the port.
        {"6697", "a", "a", 6667, true, 6697, false},
        {"+6697", "a", "b", 0, true, 6697, true},
        {"6667,+6697", "a", "a", 6667, true, 6697, true},
        {"+6697,6667", "a", "a", 6697, true, 6667, false},
        // Invalid lists never start an attempt.
        {"6667;7000", "a", "b", 0, false, 0, false},
        {"66a7", "a", "b", 0, false, 0, false},
        {"70000", "a", "b", 0, false, 0, false},
        {"0", "a", "b", 0, false, 0, false},
        {"66+67", "a", "b", 0, false, 0, false},
        {"", "a", "b", 0, false, 0, false},
        {",,", "a", "b", 0, false, 0, false},
    };
    for (const Case& c : cases) {
        const PortChoice choice = choosePort(c.list, c.host, c.previous, c.stored);
        EXPECT_EQ(choice.valid, c.valid) << c.list;
        if (!c.valid) continue;
        EXPECT_EQ(choice.port, c.port) << c.list;
        EXPECT_EQ(choice.tls, c.tls) << c.list;
    }
}

}  // namespace
}  // namespace nalvo
