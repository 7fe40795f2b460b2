#include <gtest/gtest.h>

#include <string>

#include "core/chat/line_decorator.h"
#include "core/chat/readable_colours.h"
#include "core/chat/status_line.h"
#include "core/chat/timestamp_format.h"
#include "core/chat/tpickeritem.h"
#include "core/settings/desktop_settings.h"
#include "fakes/fake_time.h"

namespace nalvo {
namespace {

TEST(TimestampFormat, LettersPairsBecomeTheTime) {
    const LocalDateTime afternoon{2026, 12, 13, 14, 5, 9};
    const LocalDateTime midnight{2026, 12, 13, 0, 0, 0};
    struct Case {
        const char* format;
        LocalDateTime when;
        const char* shown;
    } cases[] = {
        {"[HH:MM]", afternoon, "[14:05]"},
        {"[HH:MM:SS]", afternoon, "[14:05:09]"},
        {"hh:MM", afternoon, "02:05"},
        {"hh:MM", midnight, "12:00"},
        {"HH", midnight, "00"},
        {"at HH.MM", afternoon, "at 14.05"},
        {"H M S", afternoon, "H M S"},  // single letters are kept
        {"", afternoon, ""},
        {"[HH\r\n:MM]", afternoon, "[14:05]"},  // no control characters in a chat line
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatTimestamp(c.format, c.when), c.shown) << c.format;
    EXPECT_LE(formatTimestamp(std::string(500, 'x'), afternoon).size(), 40u);
}

// A nick keeps its colour from run to run and whatever its case; the palette leaves out
// colours that are hard to read on the background.
TEST(NickColours, StableFromTheNameAndReadableOnTheBackground) {
    const Colour black = Colour::rgb(0, 0, 0);
    const Colour white = Colour::rgb(255, 255, 255);
    EXPECT_EQ(readablePalette("2,3,4,8,9,11", black), (std::vector<int>{3, 4, 8, 9, 11}));
    EXPECT_EQ(readablePalette("2,3,4,8,9,11", white), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(readablePalette(" 4 , x, 99, 4,,12", white), (std::vector<int>{4, 12}));
    // A system colour cannot be judged here: the palette stays whole.
    EXPECT_EQ(readablePalette("8,9", Colour::fromThemeValue(-2147483633)),
              (std::vector<int>{8, 9}));

    const std::vector<int> palette = readablePalette("3,4,6,7,10,12,13,2,5,9,11,8", black);
    for (const char* nick : {"bob", "alice", "Quill", "x"}) {
        const std::optional<int> colour = nickColour(nick, palette);
        ASSERT_TRUE(colour.has_value());
        EXPECT_GE(contrastRatio(mircColour(*colour), black), kReadableContrast) << nick;
    }
    EXPECT_EQ(nickColour("Bob", palette), nickColour("bob", palette));
    // Fixed values: a change of the hash would recolour every user of every client.
    EXPECT_EQ(nickColour("bob", {3, 4, 6, 7}), 7);
    EXPECT_EQ(nickColour("alice", {3, 4, 6, 7}), 3);
    int differ = 0;
    for (const char* nick : {"alice", "carl", "dave", "erin", "frank", "gina"})
        differ += nickColour(nick, palette) != nickColour("bob", palette);
    EXPECT_GE(differ, 3);
    EXPECT_EQ(nickColour("bob", {}), std::nullopt);
    EXPECT_EQ(nearestMircColour(Colour::rgb(250, 10, 10)), 4);
}

}  // namespace
}  // namespace nalvo

namespace nalvo {
namespace {

// Another user's line is read for its sender however short it is: a bare action "*bob" has a
// sender and nothing after it.
TEST(LineDecorator, ShortLinesKeepTheirTextAndSender) {
    test::FakeTime time;
    StatusLine status;
    DesktopSettings settings;
    settings.timestamps = false;
    settings.timestampsInLogs = false;
    LineDecorator decorator({settings, time, [] { return std::string("alpha"); }});
    Tpickeritem channel(1, PickerKind::Channel, ConversationClass::Channel, "#c", time, status,
                        "/nonexistent");
    for (const char* text : {"*bob", "*bob ", "<bob> ", "*", "<", ""}) {
        const DecoratedLine line = decorator.decorate(channel, text, TextStyle::Other);
        EXPECT_EQ(line.logged, text);
    }
    EXPECT_EQ(decorator.decorate(channel, "*bob", TextStyle::Other).sender, "bob");
}

}  // namespace
}  // namespace nalvo
