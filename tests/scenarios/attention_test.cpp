#include <gtest/gtest.h>

#include <string>

#include "core/chat/chat_lines.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

using AttentionTest = ChatScenario;

// The colour numbers the words of a conversation's last line are drawn in.
std::vector<int> lastLineColours(const Tpickeritem& record) {
    const Tchattext& view = *record.chatview;
    std::vector<int> colours;
    for (std::size_t i = static_cast<std::size_t>(firstWordOfLine(view, lineCount(view) - 1));
         i < view.words().size(); ++i)
        colours.push_back(view.words()[i].style.color);
    return colours;
}

// Lines that mention the user are marked and counted on the row of a conversation the user
// is not looking at; other chatter is not.
TEST_F(AttentionTest, MentionsCountOnTheRowAndShowInTheHighlightColour) {
    Attention& attention = client->attention();
    client->settings().desktop.highlightWords = "deploy";
    feed(":bob!bob@h.example PRIVMSG #c :good morning");
    EXPECT_EQ(attention.unread(channel->id()), 0);
    EXPECT_EQ(lastLineColours(*channel).back(), WordStyle::kStyleColor);

    feed(
        ":bob!bob@h.example PRIVMSG #c :ALPHA, lunch?\r\n"
        ":bob!bob@h.example PRIVMSG #c :the deploy is done\r\n"
        ":bob!bob@h.example PRIVMSG #c :alphabet soup\r\n"
        ":bob!bob@h.example PRIVMSG #c :\x01"
        "ACTION waves at alpha\x01");
    EXPECT_EQ(attention.unread(channel->id()), 3);
    EXPECT_EQ(attention.rowCaption(*channel), "#c (3)");
    // The whole line in the theme's highlight colour (red by default: mIRC colour 4).
    for (const int colour : lastLineColours(*channel))
        EXPECT_EQ(colour, 4);
    EXPECT_EQ(styledLines(*channel).back(), "1:*bob waves at alpha");

    // The user's own lines never count, even when they name the user.
    client->typed().sendtyped(*channel, channel->classCode, "I am alpha");
    EXPECT_EQ(attention.unread(channel->id()), 3);

    // Every line of the other user in a private chat wants attention.
    EXPECT_EQ(attention.unread(chat->id()), 1);  // "hello" of the fixture
    feed(":bob!bob@h.example PRIVMSG alpha :still there?");
    EXPECT_EQ(attention.rowCaption(*chat), "bob (2)");
    EXPECT_EQ(attention.totalUnread(), 5);

    client->conversations().show(*channel);
    EXPECT_EQ(attention.unread(channel->id()), 0);
    EXPECT_EQ(attention.rowCaption(*channel), "#c");
    feed(":bob!bob@h.example PRIVMSG #c :alpha: seen?");  // read as it arrives
    EXPECT_EQ(attention.unread(channel->id()), 0);

    client->settings().desktop.highlights = false;
    client->conversations().show(*chat);
    feed(":bob!bob@h.example PRIVMSG #c :alpha?");
    EXPECT_EQ(attention.unread(channel->id()), 0);
}

// Lines that arrive while the window is in the background count even in the conversation on
// display; coming back clears them.
TEST_F(AttentionTest, AnInactiveWindowCountsTheShownConversationToo) {
    Attention& attention = client->attention();
    client->conversations().show(*channel);
    attention.setWindowActive(false);
    feed(":bob!bob@h.example PRIVMSG #c :alpha, you there?");
    EXPECT_EQ(attention.unread(channel->id()), 1);
    attention.setWindowActive(true);
    EXPECT_EQ(attention.unread(channel->id()), 0);
}

// The marker stands where the user stopped reading once newer lines came; it moves on when
// the user looks away again, and goes with a cleared view.
TEST_F(AttentionTest, MarkerShowsWhereTheUserStoppedReading) {
    Attention& attention = client->attention();
    ConversationRegistry& conversations = client->conversations();
    conversations.show(*channel);
    feed(":bob!bob@h.example PRIVMSG #c :one\r\n:bob!bob@h.example PRIVMSG #c :two");
    const std::size_t read = lineCount(*channel->chatview);
    EXPECT_EQ(attention.marker(*channel), std::nullopt);

    conversations.show(*chat);
    EXPECT_EQ(attention.marker(*channel), std::nullopt);  // nothing new yet
    feed(":bob!bob@h.example PRIVMSG #c :three");
    EXPECT_EQ(attention.marker(*channel), read);
    conversations.show(*channel);
    EXPECT_EQ(attention.marker(*channel), read);  // still there while reading on
    EXPECT_EQ(lineText(*channel->chatview, read), "<bob> three");

    conversations.show(*chat);
    feed(":bob!bob@h.example PRIVMSG #c :four");
    EXPECT_EQ(attention.marker(*channel), read + 1);

    client->settings().desktop.markerLine = false;
    EXPECT_EQ(attention.marker(*channel), std::nullopt);
    client->settings().desktop.markerLine = true;
    channel->chatview->clear();
    EXPECT_EQ(attention.marker(*channel), std::nullopt);
}

}  // namespace
}  // namespace nalvo::test
