#include <gtest/gtest.h>

#include <string>

#include "core/chat/chat_lines.h"
#include "core/chat/chat_links.h"
#include "core/chat/readable_colours.h"
#include "scenarios/chat_scenario.h"
#include "support/temp_folder.h"

namespace nalvo::test {
namespace {

using LineLooksTest = ChatScenario;

// The colour numbers of the words of a line, in order.
std::vector<int> colours(const Tchattext& view, std::size_t line) {
    std::vector<int> found;
    for (auto i = static_cast<std::size_t>(firstWordOfLine(view, line));
         i < view.words().size() && view.words()[i].textLine == line; ++i)
        found.push_back(view.words()[i].style.color);
    return found;
}

// Every line shows the time in the chosen format; logs carry it as their switch says; a time
// passed along with a line (a server's own time) wins over the clock.
TEST_F(LineLooksTest, TimeStampsInFrontOfLinesAndInLogs) {
    DesktopSettings& desktop = client->settings().desktop;
    fakes.time.setLocal({2026, 12, 13, 9, 7, 30});
    desktop.timestamps = true;
    desktop.timestampsInLogs = true;
    client->conversations().startLogging(*channel);
    feed(":bob!bob@h.example PRIVMSG #c :good morning");
    EXPECT_EQ(styledLines(*channel).back(), "1:[09:07] <bob> good morning");

    desktop.timestampFormat = "HH:MM:SS";
    desktop.timestampsInLogs = false;
    client->lineDecorator().setLineTime(LocalDateTime{2026, 12, 13, 8, 59, 1});
    feed(":bob!bob@h.example PRIVMSG #c :from the past");
    client->lineDecorator().setLineTime(std::nullopt);
    EXPECT_EQ(styledLines(*channel).back(), "1:08:59:01 <bob> from the past");

    desktop.timestamps = false;
    feed(":bob!bob@h.example PRIVMSG #c :plain");
    EXPECT_EQ(styledLines(*channel).back(), "1:<bob> plain");
    client->conversations().stopLogging(*channel);

    const std::string log = readBytes(folder() / "logs" / "#c.txt");
    EXPECT_NE(log.find("\n[09:07] <bob> good morning\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\n<bob> from the past\n"), std::string::npos) << log;
    // The time stamp leaves the sender's nick the first word of a sound request's line.
    desktop.timestamps = true;
    feed(":bob!bob@h.example PRIVMSG #c :hear song.wav");
    const ChatLink link =
        linkAtWord(*channel->chatview, static_cast<int>(channel->chatview->words().size()) - 1);
    EXPECT_EQ(link.type, LinkType::Wav);
    EXPECT_EQ(link.target,
              "bob\x01"
              "song.wav");
}

// Other users' nicks take a colour of their own from the theme's palette, readable on the
// view's background; the user's own lines and notices keep theirs.
TEST_F(LineLooksTest, NicksInColoursOfTheirOwn) {
    const Tchattext& view = *channel->chatview;
    feed(
        ":bob!bob@h.example PRIVMSG #c :hi\r\n:carl!c@h.example PRIVMSG #c :\x01"
        "ACTION waves\x01");
    const std::vector<int> palette = readablePalette(view.look().nickColors, view.look().backColor);
    const std::size_t bob = lineCount(view) - 2;
    ASSERT_EQ(colours(view, bob).size(), 3u);  // "<bob>", " ", "hi"
    EXPECT_EQ(colours(view, bob)[0], nickColour("bob", palette));
    EXPECT_EQ(colours(view, bob)[2], WordStyle::kStyleColor);
    EXPECT_EQ(colours(view, bob + 1)[0], nickColour("carl", palette));
    EXPECT_EQ(styledLines(*channel).back(), "1:*carl waves");

    client->typed().sendtyped(*channel, channel->classCode, "mine");
    EXPECT_EQ(colours(view, lineCount(view) - 1).front(), WordStyle::kStyleColor);

    client->settings().desktop.nickColours = false;
    feed(":bob!bob@h.example PRIVMSG #c :plain again");
    EXPECT_EQ(colours(view, lineCount(view) - 1).front(), WordStyle::kStyleColor);
}

}  // namespace
}  // namespace nalvo::test
