/*
 * Scenario tests of typed input and private-chat handling, run on the fixture's channel #c and its
 * private chat with bob. TypedText::sendtyped splits pasted text into lines and echoes and sends
 * each one, or passes commands and sound requests on. Incoming messages exercise nick following,
 * ignore-all and away replies. Each check drains the server's writes with sentLines and reads only
 * the lines added after a recorded count with newLines, so the cases in one loop stay apart. Shown
 * lines carry a style index before the colon: 2 for the user's own text, 1 for others' text and 0
 * for the client's own notes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

using TypedTextTest = ChatScenario;

TEST_F(TypedTextTest, TextIsSentAndEchoedLineByLine) {
    // "You Sending Message" is heard through a sound linked to it.
    constexpr std::size_t kYouSending = 27;
    const std::string sound = (folder() / "sent.wav").string();
    std::ofstream(sound) << "RIFF";
    client->eventSounds().linkSound(kYouSending, sound);
    client->eventSounds().setEnabled(kYouSending, true);
    channel->active = chat->active = true;

    const struct {
        const char* name;
        bool inChannel;
        std::string text;
        Strings sent;
        Strings shown;
        // Whether the linked sound plays; it follows the text after the last break, so
        // "one\r\ntwo" plays it while "one\r\ntwo\r\n" and "solo\n" leave nothing to raise it.
        bool sending;  // "You Sending Message" raised
    } kCases[] = {
        {"channel line", true, "hi all", {"PRIVMSG #c :hi all"}, {"2:<alpha> hi all"}, true},
        {"three pasted lines",
         true,
         "one\r\ntwo\r\nthree",
         {"PRIVMSG #c :one", "PRIVMSG #c :two", "PRIVMSG #c :three"},
         {"2:<alpha> one", "2:<alpha> two", "2:<alpha> three"},
         true},
        // Nothing is left after the last break: no empty own line, no empty event.
        {"channel paste ending in a break",
         true,
         "one\r\ntwo\r\n",
         {"PRIVMSG #c :one", "PRIVMSG #c :two"},
         {"2:<alpha> one", "2:<alpha> two"},
         false},
        {"channel line ending in LF",
         true,
         "solo\n",
         {"PRIVMSG #c :solo"},
         {"2:<alpha> solo"},
         false},
        // The desktop clipboard breaks lines with LF alone.
        {"LF breaks",
         true,
         "a\nb",
         {"PRIVMSG #c :a", "PRIVMSG #c :b"},
         {"2:<alpha> a", "2:<alpha> b"},
         true},
        {"private line", false, "psst", {"PRIVMSG bob :psst"}, {"2:<alpha> psst"}, true},
        {"private paste ending in a break",
         false,
         "x\r\ny\r\n",
         {"PRIVMSG bob :x", "PRIVMSG bob :y"},
         {"2:<alpha> x", "2:<alpha> y"},
         false},
        // Commands go to the interpreter, never to the server as text.
        {"command", true, "/join #x", {"JOIN #x"}, {}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Tpickeritem& record = c.inChannel ? *channel : *chat;
        const std::size_t before = styledLines(record).size();
        // Stopping and clearing the fake wave player first makes each case see only the sound its
        // own text raised.
        fakes.sound.wave.finish();
        fakes.sound.wave.played.clear();
        // The record's classCode tells sendtyped what kind of conversation the text came from, so
        // the same call sends to #c or to bob.
        client->typed().sendtyped(record, record.classCode, c.text);
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(newLines(record, before), c.shown);
        // The command case plays the sound too, though it shows no own line.
        EXPECT_EQ(!fakes.sound.wave.played.empty(), c.sending);
    }
}

// A leading !nick file is a sound request when the nick is listed in the channel or the text comes
// from a private chat; runs of spaces collapse, so "!BOB  beep.wav " goes out as "!BOB beep.wav",
// and BOB matches bob.
TEST_F(TypedTextTest, SoundRequestsAskTheListedUser) {
    const struct {
        const char* name;
        bool inChannel;
        bool privateRequests;
        std::string text;
        Strings sent;
        Strings shown;
    } kCases[] = {
        {"listed, in the channel",
         true,
         false,
         "!bob beep.wav",
         {"PRIVMSG #c :!bob beep.wav"},
         {"0:- Requesting beep.wav from bob."}},
        {"listed, privately",
         true,
         true,
         "!BOB  beep.wav ",
         {"PRIVMSG BOB :!BOB beep.wav"},
         {"0:- Requesting beep.wav from BOB."}},
        // Someone not in the channel: the text is an ordinary message, "!" and all.
        {"not listed",
         true,
         false,
         "!carol beep.wav",
         {"PRIVMSG #c :!carol beep.wav"},
         {"2:<alpha> !carol beep.wav"}},
        {"private chat",
         false,
         false,
         "!dave ding.wav",
         {"PRIVMSG dave :!dave ding.wav"},
         {"0:- Requesting ding.wav from dave."}},
        {"a lone word is plain text",
         false,
         false,
         "!bob ",
         {"PRIVMSG bob :!bob "},
         {"2:<alpha> !bob "}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set on every pass because settings persist across cases; in a channel it sends the
        // request to the nick instead of the channel, while from a private chat the request goes
        // to the named nick even with it off.
        client->settings().sound.privateRequests = c.privateRequests;
        Tpickeritem& record = c.inChannel ? *channel : *chat;
        const std::size_t before = styledLines(record).size();
        client->typed().sendtyped(record, record.classCode, c.text);
        EXPECT_EQ(sentLines(), c.sent);
        EXPECT_EQ(newLines(record, before), c.shown);
    }
}

TEST_F(TypedTextTest, DccChatTextIsShownAndNeverSentToTheServer) {
    Tpickeritem& dcc = client->conversations().opendccchat("dave", "127.0.0.1");
    dcc.chatview->setViewSize(4000, 400);
    // Text in a DCC chat is echoed line by line like a paste in a channel, but none of it reaches
    // the server connection.
    client->typed().sendtyped(dcc, dcc.classCode, "one\ntwo\n");
    EXPECT_EQ(styledLines(dcc), (Strings{"2:<alpha> one", "2:<alpha> two"}));
    EXPECT_EQ(sentLines(), Strings{});
    // The sound request itself still goes through the server.
    client->typed().sendtyped(dcc, dcc.classCode, "!dave  ding.wav");
    // The double space collapses here just as it does in channels.
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG dave :!dave ding.wav"}));
}

TEST_F(TypedTextTest, PrivateMessagesFollowAUserWhoChangedNick) {
    ConversationRegistry& conversations = client->conversations();
    const std::size_t count = conversations.count();
    // The new nick arrives with bob's user and host, differing only in case, so the existing chat
    // is renamed rather than a new one opened, and a nick-change note comes before the message.
    feed(":bobby!bob@H.EXAMPLE PRIVMSG alpha :back again");
    EXPECT_EQ(conversations.count(), count);
    EXPECT_EQ(conversations.findprivate("bobby"), chat);
    EXPECT_EQ(conversations.findprivate("bob"), nullptr);
    EXPECT_EQ(chat->name, "bobby");
    EXPECT_EQ(newLines(*chat, 1), (Strings{"0:bob is now bobby.", "1:<bobby> back again"}));

    // Services share addresses: they get a chat of their own.
    feed(":ChanServ!bob@h.example PRIVMSG alpha :registered");
    // ChanServ shares bob's address yet gets its own chat, found by the lower-case name, and bob's
    // chat keeps bobby.
    Tpickeritem* service = conversations.findprivate("chanserv");
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service, chat);
    EXPECT_EQ(chat->nick, "bobby");
    EXPECT_EQ(conversations.count(), count + 1);
}

TEST_F(TypedTextTest, IgnoreAllDropsNewChatsButServicesAndOpenChats) {
    client->settings().privateChat.ignoreAll = true;
    ConversationRegistry& conversations = client->conversations();
    // Under ignoreAll a stranger's message opens nothing, a service message still opens a chat,
    // and bob's already open chat keeps receiving.
    feed(
        ":eve!e@x PRIVMSG alpha :spam\r\n:NickServ!s@services PRIVMSG alpha :identify\r\n"
        ":bob!bob@h.example PRIVMSG alpha :still here");
    EXPECT_EQ(conversations.findprivate("eve"), nullptr);
    EXPECT_NE(conversations.findprivate("nickserv"), nullptr);
    EXPECT_EQ(styledLines(*chat).back(), "1:<bob> still here");
}

TEST_F(TypedTextTest, AwaySwitchTellsTheServerAndAnswersPrivateMessagesOnce) {
    // The setting's backslash escape before lunch reaches the server as the byte 0x02 in the AWAY
    // text.
    client->settings().messages.away = "out for \\\\blunch";
    client->typed().setAway(true);
    EXPECT_EQ(sentLines(), (Strings{"AWAY :out for \x02lunch"}));
    EXPECT_TRUE(statusShows("You are now AWAY"));
    // Each sender gets the away NOTICE once: bob's second message draws no reply, while carol's
    // first draws one and opens her chat.
    feed(":bob!bob@h.example PRIVMSG alpha :there?");
    const Strings reply = sentLines();
    ASSERT_EQ(reply.size(), 1u);
    EXPECT_TRUE(reply[0].starts_with("NOTICE bob :out for ")) << reply[0];
    feed(":bob!bob@h.example PRIVMSG alpha :hello??");
    EXPECT_EQ(sentLines(), Strings{});
    // Both wait in the private chat for the user's return.
    const Strings shown = styledLines(*chat);
    EXPECT_EQ((Strings{shown.end() - 2, shown.end()}),
              (Strings{"1:<bob> there?", "1:<bob> hello??"}));
    feed(":carol!c@h PRIVMSG alpha :new here");
    EXPECT_EQ(sentLines().size(), 1u);
    const Tpickeritem* carol = client->conversations().findprivate("carol");
    ASSERT_NE(carol, nullptr);
    EXPECT_EQ(lastLine(*carol), "<carol> new here");
    // Coming back sends a bare AWAY and clears isAway in the settings.
    client->typed().setAway(false);
    EXPECT_EQ(sentLines(), (Strings{"AWAY"}));
    EXPECT_TRUE(statusShows("You are no longer AWAY"));
    EXPECT_FALSE(client->settings().messages.isAway);
}

TEST_F(TypedTextTest, JoiningAndPrivateChatsStartOnlyWhenNew) {
    TypedText& typed = client->typed();
    // Joining compares open channels ignoring case, so #C is refused with a status line; a blank
    // name sends nothing.
    typed.joinchannel("#C");
    EXPECT_TRUE(statusShows("You are already on #C."));
    typed.joinchannel("  ");
    EXPECT_EQ(sentLines(), Strings{});
    typed.joinchannel("#new");
    EXPECT_EQ(sentLines(), (Strings{"JOIN #new"}));
    EXPECT_EQ(status(), "Trying to Join #new.");

    ConversationRegistry& conversations = client->conversations();
    const std::size_t count = conversations.count();
    // Starting a chat with the user's own nick or with BOB opens nothing, and the status names the
    // stored bob; only carol adds a conversation, and no line goes to the server.
    typed.startprivatechat("ALPHA");
    typed.startprivatechat("BOB");
    EXPECT_EQ(status(), "Already in a Private Chat with bob");
    EXPECT_EQ(conversations.count(), count);
    typed.startprivatechat("carol");
    ASSERT_NE(conversations.findprivate("carol"), nullptr);
    EXPECT_EQ(conversations.count(), count + 1);
    EXPECT_EQ(sentLines(), Strings{});
}

}  // namespace
}  // namespace nalvo::test
