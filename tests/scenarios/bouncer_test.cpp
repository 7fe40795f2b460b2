#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "fakes/recording_notifier.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

/// Behind a bouncer: the user is also connected from other devices, whose lines the bouncer
/// copies here, and the lines it kept while nobody was connected are replayed at login.
class BouncerTest : public ChatScenario {
  protected:
    BouncerTest() {
        client->desktopAlerts().setNotifier(&notifier);
        client->attention().setWindowActive(false);
    }
    ~BouncerTest() override { client->desktopAlerts().setNotifier(nullptr); }
    void enable(const std::string& caps) {
        feed(":irc.example.net CAP alpha NEW :" + caps);
        server->takeWritten();
        feed(":irc.example.net CAP alpha ACK :" + caps);
    }
    /// The connection drops and the client comes back by itself to a bouncer that offers
    /// what ZNC does; it logs in (unstamped, so the login is the moment history ends) and
    /// rejoins #c with bob in it.
    void reconnect() {
        server->closeFromPeer();
        fakes.time.advanceSeconds(6);  // the first wait, and a second to spare
        ASSERT_EQ(fakes.hostLookup.resolve("irc.example.net", "192.0.2.7"), 1);
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        feed(":irc.example.net CAP * LS :server-time batch znc.in/playback znc.in/self-message");
        server->takeWritten();
        feed(":irc.example.net CAP alpha ACK :server-time batch");
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
        feed(
            ":alpha!al@home JOIN :#c\r\n:irc.example.net 353 alpha = #c :alpha @bob\r\n"
            ":irc.example.net 366 alpha #c :End of NAMES");
        server->takeWritten();
    }
    Tpickeritem& conversation(const std::string& name) {
        Tpickeritem* record = name.starts_with('#') ? client->conversations().findchannel(name)
                                                    : client->conversations().findprivate(name);
        EXPECT_NE(record, nullptr) << name;
        record->chatview->setViewSize(4000, 400);
        return *record;
    }
    RecordingNotifier notifier;
};

// What the user wrote to someone from another device opens the private chat with them and
// shows as the user's own line; it asks for no attention and is never answered.
TEST_F(BouncerTest, TheUsersOwnPrivateLinesFromAnotherDeviceOpenTheChat) {
    for (const bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "with echo-message" : "without echo-message");
        if (echo) enable("echo-message");
        const std::string carl = echo ? "carl" : "dave";
        feed(":alpha!al@home PRIVMSG " + carl + " :sent from my phone");
        feed(":alpha!al@home PRIVMSG " + carl +
             " :\x01"
             "ACTION waves\x01");
        feed(":alpha!al@home PRIVMSG " + carl + " :\x01VERSION\x01");
        Tpickeritem* opened = client->conversations().findprivate(carl);
        ASSERT_NE(opened, nullptr);
        opened->chatview->setViewSize(4000, 400);
        EXPECT_EQ(styledLines(*opened),
                  (Strings{"2:<alpha> sent from my phone", "2:* alpha waves"}));
        EXPECT_EQ(client->conversations().findprivate("alpha"), nullptr);
        EXPECT_EQ(client->attention().unread(opened->id()), 0);
        EXPECT_TRUE(sentLines().empty()) << "the user's own CTCP request is not answered";
    }
    EXPECT_TRUE(notifier.notices.empty());
}

// A notice the user sent from another device shows where the user would have seen it sent.
TEST_F(BouncerTest, TheUsersOwnNoticesFromAnotherDeviceShowAsSent) {
    const std::size_t inChat = styledLines(*chat).size();
    const std::size_t inChannel = styledLines(*channel).size();
    feed(":alpha!al@home NOTICE bob :back soon\r\n:alpha!al@home NOTICE #c :meeting at 5");
    feed(":alpha!al@home NOTICE erin :not in a chat");
    EXPECT_EQ(newLines(*chat, inChat), (Strings{"0:-- Notice to bob: back soon"}));
    EXPECT_EQ(newLines(*channel, inChannel), (Strings{"0:-- Notice to #c: meeting at 5"}));
    EXPECT_EQ(client->conversations().findprivate("alpha"), nullptr);
    EXPECT_EQ(client->conversations().findprivate("erin"), nullptr);
    EXPECT_EQ(lastLine(*client->conversations().serverMessages()),
              "-- Notice to erin: not in a chat");
    EXPECT_TRUE(notifier.notices.empty());
}

// What a bouncer replays at login (in its playback batch, or stamped before the login) is
// history: shown with its own time, never a highlight, never unread, never a notice, however
// often it is replayed; a line marks where the live lines begin.
TEST_F(BouncerTest, PlaybackIsHistoryAcrossReconnects) {
    fakes.time.setLocal({2026, 12, 13, 10, 30, 0});
    const std::string replay =
        ":irc.example.net BATCH +p1 znc.in/playback #c\r\n"
        "@batch=p1;time=2026-12-13T09:00:00.000Z :bob!bob@h.example PRIVMSG #c :alpha: there?\r\n"
        // Stamped after the login by a clock running ahead, yet inside the playback batch.
        "@batch=p1;time=2026-12-13T10:40:00.000Z :bob!bob@h.example PRIVMSG #c :alpha: ahead\r\n"
        ":irc.example.net BATCH -p1\r\n"
        "@time=2026-12-12T23:00:00.000Z :bob!bob@h.example PRIVMSG alpha :call me, alpha";
    const int unreadBefore = client->attention().totalUnread();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("reconnect " + std::to_string(round + 1));
        reconnect();
        feed(replay);
        Tpickeritem& c = conversation("#c");
        Tpickeritem& bob = conversation("bob");
        const Strings lines = displayLines(*c.chatview);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(Strings(lines.end() - 3, lines.end()),
                  (Strings{"\u2014 history \u2014", "[09:00] <bob> alpha: there?",
                           "[10:40] <bob> alpha: ahead"}));
        EXPECT_EQ(displayLines(*bob.chatview).back(), "12/12/2026 [23:00] <bob> call me, alpha");
        EXPECT_EQ(client->attention().rowCaption(c), "#c");
        EXPECT_EQ(client->attention().totalUnread(), unreadBefore);
        EXPECT_TRUE(notifier.notices.empty());
    }
    // Live lines after the replay are news again.
    feed("@time=2026-12-13T10:30:20.000Z :bob!bob@h.example PRIVMSG #c :alpha: now live");
    Tpickeritem& c = conversation("#c");
    const Strings lines = displayLines(*c.chatview);
    EXPECT_EQ(Strings(lines.end() - 2, lines.end()),
              (Strings{"\u2014 now \u2014", "<bob> alpha: now live"}));
    EXPECT_EQ(client->attention().rowCaption(c), "#c (1)");
    EXPECT_EQ(notifier.notices.size(), 1u);
}

}  // namespace
}  // namespace nalvo::test
