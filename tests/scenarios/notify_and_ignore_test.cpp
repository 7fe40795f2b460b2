/*
 * Drives a whole client through scripted server lines to check the notify and ignore lists. ISON
 * polling marks notify rows online, fills their details from WHOIS and CTCP answers, and clears
 * them on departure. Ignored users are dropped before anything is shown, prompted or answered, and
 * nicknames compare by the server's announced case mapping. The flood guard ignores a sender for a
 * time and moves the user's nickname. Queued automatic replies to someone newly ignored are
 * discarded, and the lists are saved to the settings file across a restart while timed ignores are
 * not.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "scenarios/client_scenario.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class NotifyAndIgnoreTest : public ClientScenario {
  protected:
    // Reads a whole file into a string; used to look for saved keys in nalvo.ini after shutDown.
    std::string fileText(const std::filesystem::path& path) const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(NotifyAndIgnoreTest, NotifyRowsGoOnlineWithTheirDetailsAndOfflineAgain) {
    NotifyList& notify = client->notifyList();
    notify.append("bob");
    notify.append("carol");
    const std::string sound = (folder() / "Arrive.wav").string();
    // Writes the file so the linked sound exists on disk. The test checks only that its path comes
    // back from the sound fake.
    std::ofstream(sound) << "RIFF";
    client->eventSounds().linkSound(2, sound);
    client->eventSounds().setEnabled(2, true);
    client->settings().notify.notifyLimit = "11110111";  // no CTCP PING
    fakes.time.setLocal({2026, 12, 12, 18, 0, 0});

    // Two minutes on, the notify timer polls with ISON for both rows, in list order.
    fakes.time.advanceSeconds(120);
    EXPECT_EQ(server->takeWritten(), "ISON bob carol\r\n");
    // The reply spells the nick "Bob" and the row still goes online, so ISON names match
    // regardless of letter case.
    feed(":irc.example.net 303 alpha :Bob");
    EXPECT_TRUE(statusShows("bob is on IRC."));
    EXPECT_EQ(fakes.sound.wave.played, Strings{sound});
    // With PING turned off in notifyLimit, the arrival sends CTCP VERSION, then CTCP TIME, then
    // WHOIS, in that order.
    EXPECT_EQ(server->takeWritten(),
              "PRIVMSG bob :\x01VERSION\x01\r\nPRIVMSG bob :\x01TIME\x01\r\nWHOIS bob\r\n");

    // The WHOIS replies and the VERSION answer fill the row's columns. For example, the 317's idle
    // value 42 becomes "42 secs.".
    feed(
        ":irc.example.net 311 alpha bob ~b host.example * :Bob Smith\r\n"
        ":irc.example.net 312 alpha bob irc.example.net :Test net\r\n"
        ":irc.example.net 317 alpha bob 42 1700000000 :seconds idle\r\n"
        ":irc.example.net 318 alpha bob :End of WHOIS list\r\n"
        ":bob!~b@host.example NOTICE alpha :\x01VERSION Client 1.0\x01");
    const NotifyRow& row = notify.rows()[0];
    EXPECT_TRUE(row.online());
    // Columns that none of these replies fill stay empty, and the last column reads None.
    EXPECT_EQ(row.info, (std::array<std::string, kNotifyColumns>{
                            "Bob Smith", "~b@host.example", "irc.example.net :Test net", "42 secs.",
                            "", "", "Client 1.0", "None"}));
    // -1 means the 318 closed the WHOIS request.
    EXPECT_EQ(client->requests().findrequest(RequestKind::Whois, "bob"), -1);

    // The same answer again announces nothing; an answer without bob is his departure.
    feed(":irc.example.net 303 alpha :bob");
    // bob is still in the reply, so no second arrival sound plays.
    EXPECT_EQ(fakes.sound.wave.played.size(), 1u);
    // A reply naming only carol is bob's departure and carol's arrival at once.
    feed(":irc.example.net 303 alpha :carol");
    EXPECT_TRUE(statusShows("bob has Left IRC."));
    EXPECT_TRUE(statusShows("carol has joined IRC."));
    EXPECT_FALSE(notify.rows()[0].online());
    // Going offline resets every detail column to empty.
    EXPECT_EQ(notify.rows()[0].info, (std::array<std::string, kNotifyColumns>{}));

    // Disconnecting marks carol, the one row still online, offline too.
    client->connection().Disconnect();
    EXPECT_FALSE(notify.rows()[1].online());
}

TEST_F(NotifyAndIgnoreTest, IgnoredUsersAreNeitherShownNorAnswered) {
    // Both DCC kinds are set to prompt, so any offer that got through would appear in
    // prompts.shown or fileOffers.
    client->settings().dcc.chatInboundAction = 2;  // prompt
    client->settings().dcc.fileInboundAction = 1;  // prompt
    client->settings().messages.answerVersion = true;
    client->settings().messages.version = "NalvoIRC";
    feed(":alpha!a@home JOIN :#c");
    Tpickeritem* channel = client->conversations().findchannel("#c");
    ASSERT_NE(channel, nullptr);
    // One ignore matches by nick only. The other matches by address only, with a duration of 10,
    // and it catches eve's lowercase address, so addresses compare regardless of case too.
    client->ignoreList().ignoreadd("Mallory", "", 0);
    client->ignoreList().ignoreadd("someone", "~EVE@Evil.Example", 10);
    server->takeWritten();
    const std::string before = lastLine(*channel);

    // Each sender sends private and channel text, notices, a CTCP VERSION and two DCC offers; none
    // of them may leave a trace.
    for (const char* sender : {"mallory!m@h", "eve!~eve@evil.example"}) {
        const std::string from = std::string(":") + sender;
        feed(from + " PRIVMSG alpha :private hello\r\n" + from + " NOTICE alpha :notice hello\r\n" +
             from + " PRIVMSG #c :channel hello\r\n" + from + " NOTICE #c :channel notice\r\n" +
             from + " PRIVMSG alpha :\x01VERSION\x01\r\n" + from +
             " PRIVMSG alpha :\x01"
             "DCC CHAT chat 2130706433 4000\x01\r\n" +
             from +
             " PRIVMSG alpha :\x01"
             "DCC SEND f.txt 2130706433 4001 10\x01");
    }
    EXPECT_EQ(client->conversations().findprivate("mallory"), nullptr);
    EXPECT_EQ(client->conversations().findprivate("eve"), nullptr);
    EXPECT_EQ(lastLine(*channel), before);
    // Even with answerVersion on, no VERSION reply and no DCC answer went out.
    EXPECT_EQ(server->takeWritten(), "");
    EXPECT_TRUE(fakes.prompts.shown.empty());
    EXPECT_TRUE(fakes.prompts.fileOffers.empty());

    // Someone else still gets through.
    feed(":bob!b@h PRIVMSG #c :hi");
    EXPECT_EQ(lastLine(*channel), "<bob> hi");
}

// Nicknames are matched as the server compares them: under rfc1459 case mapping "[mal]" and
// "{MAL}" are one user, under ASCII two.
TEST_F(NotifyAndIgnoreTest, ListsMatchNicknamesByTheServersCaseMapping) {
    // Before any 005 the mapping is ASCII, which keeps brackets and braces apart.
    client->notifyList().append("[bob]");
    client->ignoreList().ignoreadd("[mal]", "", 0);
    // {BOB} is not [bob] under ASCII, so the row stays offline.
    feed(":irc.example.net 303 alpha :{BOB}");
    EXPECT_FALSE(client->notifyList().rows()[0].online());
    // Likewise {MAL} passes the [mal] ignore and opens a private chat.
    feed(":{MAL}!m@h PRIVMSG alpha :hello");
    Tpickeritem* chat = client->conversations().findprivate("{MAL}");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(lastLine(*chat), "<{MAL}> hello");

    // Under rfc1459, [ and ] fold with { and }, so the same kind of reply now matches. The status
    // line names the row as it is listed.
    feed(":irc.example.net 005 alpha CASEMAPPING=rfc1459 :are supported by this server");
    feed(":irc.example.net 303 alpha :carol {BOB}");
    EXPECT_TRUE(client->notifyList().rows()[0].online());
    EXPECT_TRUE(statusShows("[bob] has joined IRC."));
    // {mAL} now matches [mal] and is dropped, so the chat's last line is unchanged.
    feed(":{mAL}!m@h PRIVMSG alpha :and again");
    EXPECT_EQ(lastLine(*chat), "<{MAL}> hello");
}

TEST_F(NotifyAndIgnoreTest, IgnoreThisUserInTheDccPromptsIgnoresForTheDefaultDuration) {
    client->settings().dcc.chatInboundAction = 2;  // prompt
    client->settings().dcc.fileInboundAction = 1;  // prompt
    client->settings().ignore.ignoreTime = 1;      // "2 minutes"
    // Answer 2 to the chat prompt and Ignore to the file offer are the prompts' ignore choices.
    fakes.prompts.choiceAnswers = {2};
    fakes.prompts.fileOfferAnswers.push_back({FileOfferAnswer::Choice::Ignore, {}});
    feed(
        ":bob!b@h PRIVMSG alpha :\x01"
        "DCC CHAT chat 2130706433 4000\x01\r\n"
        ":carol!c@h PRIVMSG alpha :\x01"
        "DCC SEND f.txt 2130706433 4001 10\x01\r\n"
        ":bob!b@h PRIVMSG alpha :hello?\r\n:carol!c@h PRIVMSG alpha :hello?");
    Strings rows;
    for (const IgnoreRow& row : client->ignoreList().rows())
        rows.push_back(row.nick + " " + row.address + " " + row.timeLeft());
    // Each row keeps the sender's user@host from the offer line and the default duration.
    EXPECT_EQ(rows, (Strings{"bob b@h 2 minutes", "carol c@h 2 minutes"}));
    // The later "hello?" lines from both senders are dropped, so no private chat opens.
    EXPECT_EQ(client->conversations().findprivate("bob"), nullptr);
    EXPECT_EQ(client->conversations().findprivate("carol"), nullptr);
}

TEST_F(NotifyAndIgnoreTest, AFlooderIsIgnoredWithANoticeAndTheNicknameMoves) {
    client->settings().ignore.floodProtection = true;
    client->settings().ignore.floodLines = 3;
    for (int i = 0; i < 6; ++i)
        feed(":bob!b@h PRIVMSG alpha :line " + std::to_string(i));
    EXPECT_TRUE(
        statusShows("WARNING!  bob is Flooding you and has been placed on the Ignore List."));
    // The guard also switches to the next nickname in the user's list, beta after alpha.
    EXPECT_TRUE(statusShows("WARNING!  Due to Flooding, your Nickname is being changed to beta."));
    EXPECT_NE(server->takeWritten().find("NICK beta\r\n"), std::string::npos);
    Tpickeritem* chat = client->conversations().findprivate("bob");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(lastLine(*chat), "<bob> line 2");  // three lines shown, the rest dropped
    ASSERT_EQ(client->ignoreList().rows().size(), 1u);
    // A flood ignore runs for ten minutes.
    EXPECT_EQ(client->ignoreList().rows()[0].timeLeft(), "10 minutes");

    // Ten minutes later bob is released.
    fakes.time.advanceSeconds(600);
    // The expiry is announced as time passes; no server line is needed.
    EXPECT_TRUE(statusShows("bob is now off the Ignore List"));
    feed(":bob!b@h PRIVMSG alpha :back");
    EXPECT_EQ(lastLine(*chat), "<bob> back");
}

// Answers the client sends by itself (CTCP replies, the away text) that still wait in the send
// queue are dropped once their asker is ignored, by the user's /ignore or by the flood guard;
// the user's own words to them, and answers to others, still go out.
TEST_F(NotifyAndIgnoreTest, AnswersStillWaitingForSomeoneNowIgnoredAreNeverSent) {
    // Paced sending keeps automatic replies waiting in the send queue, where they can still be
    // withdrawn.
    reconnectAtPace(2000);
    fakes.time.advanceSeconds(10);
    client->settings().messages.isAway = true;
    client->settings().messages.away = "out";
    // Each PING is a CTCP request, answered with a NOTICE that waits in the queue.
    const auto pings = [&](const std::string& nick, int count) {
        for (int i = 1; i <= count; ++i)
            feed(":" + nick + "!u@" + nick + ".example PRIVMSG alpha :\x01PING " +
                 std::to_string(i) + "\x01");
    };
    const auto linesTo = [](const Strings& lines, const std::string& nick) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with("NOTICE " + nick + " ") ||
                   line.starts_with("PRIVMSG " + nick + " ");
        });
    };

    // The user ignores bob while four PING replies and the away text wait.
    pings("bob", 9);
    // With isAway on, bob's private text is answered with the away text, which also waits in the
    // queue.
    feed(":bob!u@bob.example PRIVMSG alpha :are you there?");
    pings("carol", 1);
    // The user's own message to bob, which must still go out after the ignore.
    client->commands().runcommand(nullptr, ConversationClass::Channel, {}, "/msg bob stop");
    // Five lines to bob have left before the ignore. The rest of his replies still wait.
    EXPECT_EQ(linesTo(sentLines(), "bob"), 5);
    client->commands().runcommand(nullptr, ConversationClass::Channel, {}, "/ignore bob");
    fakes.time.advanceSeconds(60);
    // After a minute, only carol's PING reply and the user's /msg have gone out. bob's waiting
    // replies and the away text were dropped.
    EXPECT_EQ(sentLines(), (Strings{"NOTICE carol :\x01PING 1\x01", "PRIVMSG bob :stop"}));
    // The queue is empty, so the dropped lines were removed, not just delayed.
    EXPECT_EQ(client->connection().queuedLines(), 0u);

    // The flood guard ignores dave at his eleventh line, with five PING replies waiting.
    client->settings().ignore.floodProtection = true;
    client->settings().ignore.floodLines = 10;
    // Eleven PINGs against a limit of ten, so the eleventh trips the guard.
    pings("dave", 11);
    EXPECT_TRUE(
        statusShows("WARNING!  dave is Flooding you and has been placed on the Ignore List."));
    EXPECT_EQ(linesTo(sentLines(), "dave"), 5);
    fakes.time.advanceSeconds(60);
    // dave's waiting replies are gone; only the guard's nickname change is sent.
    EXPECT_EQ(sentLines(), (Strings{"NICK beta"}));
}

TEST_F(NotifyAndIgnoreTest, ListsSurviveARestartButTimedIgnoresDoNot) {
    client->notifyList().append("bob");
    client->notifyList().append("carol");
    client->ignoreList().ignoreadd("dave", "d@h", 0);
    client->ignoreList().ignoreadd("erin", "e@h", 5);
    // An ignore asked for through a whois lands on the list too.
    client->requests().requestwhois("frank", RequestPurpose::Ignore30, nullptr);
    feed(
        ":irc.example.net 311 alpha frank ~f host * :Frank\r\n"
        ":irc.example.net 318 alpha frank :End of WHOIS list");
    // The nick x differs from frank, so this match is by address alone.
    EXPECT_TRUE(client->ignoreList().isignored("x", "~f@host"));
    client->shutDown();

    const std::string ini = fileText(folder() / "nalvo.ini");
    // Notify nicks are saved comma-joined, in list order.
    EXPECT_NE(ini.find("notifies=bob,carol\n"), std::string::npos);
    EXPECT_NE(ini.find("i0=dave\n"), std::string::npos);
    // There is no i1, so neither erin's ignore nor frank's was written.
    EXPECT_EQ(ini.find("i1="), std::string::npos);

    // A fresh client on the same folder reads the saved settings back.
    client = std::make_unique<NalvoClient>(fakes.platform, folder());
    client->startUp();
    EXPECT_EQ(client->notifyList().size(), 2u);
    // dave's saved row matches by nick, regardless of case and of address.
    EXPECT_TRUE(client->ignoreList().isignored("DAVE", "elsewhere@x"));
    EXPECT_FALSE(client->ignoreList().isignored("erin", "e@h"));
}

}  // namespace
}  // namespace nalvo::test
