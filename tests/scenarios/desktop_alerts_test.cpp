#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/recording_notifier.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

class DesktopAlertsTest : public ChatScenario {
  protected:
    DesktopAlertsTest() {
        client->desktopAlerts().setNotifier(&notifier);
        client->attention().setWindowActive(false);
    }
    ~DesktopAlertsTest() override { client->desktopAlerts().setNotifier(nullptr); }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const DesktopNotice& notice : notifier.notices)
            out.push_back(notice.title);
        return out;
    }
    RecordingNotifier notifier;
};

// While the window is not looked at, mentions, private messages and DCC offers reach the
// desktop with their conversation and text; other chatter does not.
TEST_F(DesktopAlertsTest, MentionsPrivateMessagesAndOffersNotify) {
    feed(":bob!bob@h.example PRIVMSG #c :morning all");
    EXPECT_TRUE(notifier.notices.empty());
    feed(":bob!bob@h.example PRIVMSG #c :alpha: \x02review\x02 please");
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].title, "#c");
    EXPECT_EQ(notifier.notices[0].text, "<bob> alpha: review please");
    EXPECT_EQ(notifier.notices[0].conversation, channel->id());

    feed(":bob!bob@h.example PRIVMSG alpha :are you there?");
    ASSERT_EQ(notifier.notices.size(), 2u);
    EXPECT_EQ(notifier.notices[1].title, "bob");
    EXPECT_EQ(notifier.notices[1].conversation, chat->id());

    feed(
        ":carl!c@h.example PRIVMSG alpha :\x01"
        "DCC CHAT chat 3221225985 5000\x01");
    ASSERT_EQ(notifier.notices.size(), 3u);
    EXPECT_EQ(notifier.notices[2].title, "carl");
    EXPECT_EQ(notifier.notices[2].text, "carl offers you a DCC chat");

    // A click on the notice shows its conversation and asks for the window.
    std::vector<std::uint64_t> raised;
    auto watch = client->desktopAlerts().raiseRequested.connect(
        [&](std::uint64_t id) { raised.push_back(id); });
    client->desktopAlerts().noticeActivated(channel->id());
    EXPECT_EQ(client->conversations().picker().shownPane(), channel->id());
    EXPECT_EQ(raised, std::vector<std::uint64_t>{channel->id()});
}

// Nothing notifies while the user looks at the window, from a muted conversation, with the
// switch off, or for what the user sends, even when it names the user.
TEST_F(DesktopAlertsTest, NoNoticeWhenLookingMutedSwitchedOffOrSent) {
    DesktopSettings& desktop = client->settings().desktop;
    client->attention().setWindowActive(true);
    feed(":bob!bob@h.example PRIVMSG #c :alpha?");
    client->attention().setWindowActive(false);

    desktop.mutedConversations = "#other #C";
    feed(":bob!bob@h.example PRIVMSG #c :alpha??");
    desktop.mutedConversations.clear();

    client->typed().sendtyped(*channel, channel->classCode, "alpha here");
    client->typed().sendtyped(*chat, chat->classCode, "hi bob, alpha here");

    desktop.notifications = false;
    feed(":bob!bob@h.example PRIVMSG alpha :still there?");
    EXPECT_TRUE(notifier.notices.empty()) << titles().size();

    desktop.notifications = true;
    feed(":bob!bob@h.example PRIVMSG alpha :last try");
    EXPECT_EQ(titles(), std::vector<std::string>{"bob"});
}

// Watched nicks arriving and leaving are told once in "Server Msgs." and, while the window is
// not looked at, on the desktop; their switch silences the desktop only.
TEST_F(DesktopAlertsTest, NotifyListArrivalsAndDeparturesAreSeen) {
    Tpickeritem& serverMessages = *client->conversations().serverMessages();
    serverMessages.chatview->setViewSize(4000, 400);
    const std::size_t before = styledLines(serverMessages).size();
    client->notifyList().append("bob");
    client->notifyList().append("carol");
    feed(":irc.example.net 303 alpha :bob");
    client->attention().setWindowActive(true);
    feed(":irc.example.net 303 alpha :carol");
    client->attention().setWindowActive(false);
    client->settings().desktop.notifyArrivals = false;
    feed(":irc.example.net 303 alpha :");
    EXPECT_EQ(newLines(serverMessages, before),
              (Strings{"1:*** bob is on IRC.", "1:*** bob has Left IRC.",
                       "1:*** carol has joined IRC.", "1:*** carol has Left IRC."}));
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].title, "bob");
    EXPECT_EQ(notifier.notices[0].text, "bob is on IRC.");
    EXPECT_EQ(notifier.notices[0].conversation, serverMessages.id());
}

}  // namespace
}  // namespace nalvo::test
