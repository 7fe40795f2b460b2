/*
 * Checks that conversations the user starts come into view with a focus request, while those
 * started by the server or by others are only marked with new text. A second test types into the
 * server messages view: slash commands reach the server, and plain text is refused with an
 * explanation line. Each sentLines() call returns only the lines sent since the call before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

using StartedConversationsTest = ChatScenario;

// What the user asked for comes into view with its entry box focused; what others caused
// waits in a bold row.
TEST_F(StartedConversationsTest, ConversationsTheUserStartsAreShownOthersWaitInBold) {
    ConversationRegistry& conversations = client->conversations();
    PickerState& picker = conversations.picker();
    std::vector<std::uint64_t> focused;
    // Every focus request is recorded; watch keeps the connection alive for the whole test.
    auto watch = picker.focusRequested.connect([&](std::uint64_t id) { focused.push_back(id); });
    // A channel counts as shown only when it exists and is the picker's shown pane. It must also
    // be active, carry no new-text mark and have received the last focus request.
    const auto shown = [&](const char* name) {
        const Tpickeritem* record = conversations.findchannel(name);
        return record && picker.shownPane() == record->id() && record->active && !record->newtext &&
               !focused.empty() && focused.back() == record->id();
    };
    EXPECT_TRUE(channel->newtext);  // joined before the user asked for anything
    EXPECT_EQ(picker.shownPane(), 0u);

    client->typed().joinchannel("#new");  // the join field, a favourite, a channel link
    EXPECT_EQ(sentLines(), Strings{"JOIN #new"});
    EXPECT_EQ(conversations.findchannel("#new"), nullptr);  // not before the server agrees
    // The server's spelling "#New" still matches the requested "#new".
    feed(":alpha!al@home JOIN :#New");
    EXPECT_TRUE(shown("#new"));

    client->typed().sendtyped(*channel, channel->classCode, "/join #typed");
    feed(":alpha!al@home JOIN :#typed");
    EXPECT_TRUE(shown("#typed"));

    client->settings().messages.joinOnInvite = true;
    feed(":bob!bob@h.example INVITE alpha :#invited");
    // Each own join sends a MODE query with the server's spelling of the channel. The invitation
    // only adds its JOIN.
    EXPECT_EQ(sentLines(), (Strings{"MODE #New", "JOIN #typed", "MODE #typed", "JOIN #invited"}));
    feed(":alpha!al@home JOIN :#invited");
    const Tpickeritem* invited = conversations.findchannel("#invited");
    ASSERT_NE(invited, nullptr);
    // A join caused by an invitation waits in bold and leaves #typed shown.
    EXPECT_TRUE(invited->newtext);
    EXPECT_FALSE(invited->active);
    EXPECT_TRUE(shown("#typed"));

    // A private chat the user starts is shown at once, with no server reply needed.
    client->typed().startprivatechat("carol");
    const Tpickeritem* carol = conversations.findprivate("carol");
    ASSERT_NE(carol, nullptr);
    EXPECT_EQ(picker.shownPane(), carol->id());
    EXPECT_EQ(focused.back(), carol->id());
    feed(":dave!d@h PRIVMSG alpha :psst");
    const Tpickeritem* dave = conversations.findprivate("dave");
    ASSERT_NE(dave, nullptr);
    EXPECT_TRUE(dave->newtext);
    // Dave's message opens his chat but leaves carol's in view.
    EXPECT_EQ(picker.shownPane(), carol->id());
}

TEST_F(StartedConversationsTest, TypingInServerMessagesRunsCommandsAndExplainsText) {
    ConversationRegistry& conversations = client->conversations();
    Tpickeritem& messages = *conversations.serverMessages();
    messages.chatview->setViewSize(4000, 400);
    const std::size_t before = styledLines(messages).size();

    client->typed().sendtyped(messages, messages.classCode, "/join #x");
    // /raw sends the rest of the line as it stands.
    client->typed().sendtyped(messages, messages.classCode, "/raw PRIVMSG bob :hi");
    EXPECT_EQ(sentLines(), (Strings{"JOIN #x", "PRIVMSG bob :hi"}));
    EXPECT_EQ(status(), "Trying to Join #x.");

    client->typed().sendtyped(messages, messages.classCode, "hello everybody");
    // Plain text sends nothing and only adds the explanation below.
    EXPECT_EQ(sentLines(), Strings{});
    EXPECT_EQ(newLines(messages, before),
              Strings{"0:- Not sent: Server Msgs. is not a chat. Open a channel or private chat "
                      "to talk, or type a /command here."});
}

}  // namespace
}  // namespace nalvo::test
