#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(TimestampFormat, SecondsGoAfterTheMinutes) {
    const std::pair<const char*, const char*> cases[] = {
        {"[HH:MM]", "[HH:MM:SS]"},
        {"hh:MM pm", "hh:MM:SS pm"},
        {"[HH:MM:SS]", "[HH:MM:SS]"},
        {"SS HH:MM", "SS HH:MM"},
        {"HH", "HH"},
        {"", ""},
    };
    for (const auto& [format, withSeconds] : cases)
        EXPECT_EQ(timestampWithSeconds(format), withSeconds) << format;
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
    LineDecorator decorator(
        {settings, time, [](const Tpickeritem&) { return std::string("alpha"); }});
    Tpickeritem channel(1, PickerKind::Channel, ConversationClass::Channel, "#c", time, status,
                        "/nonexistent");
    for (const char* text : {"*bob", "*bob ", "<bob> ", "*", "<", ""}) {
        const DecoratedLine line = decorator.decorate(channel, text, TextStyle::Other);
        EXPECT_EQ(line.logged, text);
    }
    EXPECT_EQ(decorator.decorate(channel, "*bob", TextStyle::Other).sender, "bob");
}

// The shown line tells the chat view where its time stamp and its sender's mark end, so the
// nick column can line them up; the seconds switch puts seconds in any format.
TEST(LineDecorator, TellsTheStampAndTheMarkOfTheShownLine) {
    test::FakeTime time;
    time.setLocal({2026, 12, 13, 14, 5, 9});
    StatusLine status;
    DesktopSettings settings;
    settings.timestampFormat = "[HH:MM]";
    LineDecorator decorator(
        {settings, time, [](const Tpickeritem&) { return std::string("alpha"); }});
    Tpickeritem channel(1, PickerKind::Channel, ConversationClass::Channel, "#c", time, status,
                        "/nonexistent");
    struct Case {
        const char* text;
        LineHead head;
    };
    const Case cases[] = {
        {"<bob> hi there", {1, true}}, {"-bob- a notice", {1, true}},
        {"* bob waves", {1, true}},    {"*** bob has Joined", {1, true}},
        {"<alpha> mine", {1, true}},   {"Welcome to the server", {1, false}},
        {"<bob>", {1, false}},         {"<> odd", {1, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decorator.decorate(channel, c.text, TextStyle::Other).head, c.head) << c.text;

    settings.timestampSeconds = true;
    const DecoratedLine stamped = decorator.decorate(channel, "<bob> hi", TextStyle::Other);
    EXPECT_NE(stamped.shown.find("[14:05:09]"), std::string::npos) << stamped.shown;
    EXPECT_NE(stamped.logged.find("[14:05:09] <bob> hi"), std::string::npos);
    // A line of another day carries its date ("12/11/2026 [09:00:00] "), a part of the stamp.
    decorator.setLineTime(LocalDateTime{2026, 12, 11, 9, 0, 0});
    EXPECT_EQ(decorator.decorate(channel, "<bob> old", TextStyle::Other).head, (LineHead{2, true}));
    decorator.setLineTime(std::nullopt);
    settings.timestamps = false;
    EXPECT_EQ(decorator.decorate(channel, "<bob> hi", TextStyle::Other).head, (LineHead{0, true}));
}

}  // namespace
}  // namespace nalvo
