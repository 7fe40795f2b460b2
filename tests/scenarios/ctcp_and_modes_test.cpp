/*
 * Feeds raw server lines through the shared message fixture and checks how CTCP requests, CTCP
 * replies, DCC chat lines and channel MODE changes are answered, routed and shown. Each test sends
 * lines with in(), then compares what went back to the server (out()), what the fake peers
 * recorded (messagePeers.calls), and what a joined channel displays (shown, nicks). Settings are
 * changed between feeds, so the order of steps inside a test matters: each answer reflects the
 * settings at the moment its request arrives. pingStamp(time) gives the local-second stamp that
 * ping replies are measured against.
 */
#include <gtest/gtest.h>

#include "core/net/ctcp_handler.h"
#include "scenarios/message_fixture.h"

namespace nalvo::test {
namespace {

using CtcpTest = MessageTest;
using ModeTest = MessageTest;

// The first VERSION arrives while answering is still off, and the second while it is on but the
// text is only spaces, so neither is answered. The third, in lowercase, is answered to the
// sender's nick in lowercase: the text is trimmed at both ends, and the two backslashes before b
// become byte 0x02.
TEST_F(CtcpTest, VersionIsAnsweredOnlyWhileSwitchedOnWithAText) {
    settings.messages.version = "  NalvoIRC \\\\bfast ";
    in(":Bob!b@h PRIVMSG alpha :\x01VERSION\x01");
    settings.messages.answerVersion = true;
    settings.messages.version = "   ";
    in(":Bob!b@h PRIVMSG alpha :\x01VERSION\x01");
    EXPECT_EQ(out(), Strings{});
    settings.messages.version = "  NalvoIRC \\\\bfast ";
    in(":Bob!b@h PRIVMSG alpha :\x01version\x01");
    EXPECT_EQ(out(), (Strings{"NOTICE bob :\x01VERSION NalvoIRC \x02"
                              "fast\x01"}));
    // Exactly one event is recorded, so the two unanswered requests raised none.
    EXPECT_EQ(messagePeers.calls, (Strings{"event Inbound VERSION @- [Bob] [b@h]"}));
}

// With default settings TIME and PING get only their CTCP answers. Once sendTime and sendPing are
// on, each answer is followed by a separate NOTICE with the configured text, where the doubled
// backslash before u becomes byte 0x1f.
TEST_F(CtcpTest, TimeAndPingAreAlwaysAnsweredAndFollowedByTheirTextsAsNotices) {
    in(":Bob!b@h PRIVMSG alpha :\x01TIME\x01");
    // A PING sent to a channel is still answered to the sender's nick, not to the channel.
    in(":Bob!b@h PRIVMSG #c :\x01PING 1234 x\x01");
    EXPECT_EQ(out(), (Strings{"NOTICE bob :\x01TIME 12/24/2026 18:05:09\x01",
                              "NOTICE bob :\x01PING 1234 x\x01"}));
    settings.messages.sendTime = true;
    settings.messages.time = "my \\\\uclock";
    settings.messages.sendPing = true;
    settings.messages.ping = "pong!";
    in(":Bob!b@h PRIVMSG alpha :\x01time\x01");
    // pingABC has no space after PING, yet it is echoed whole and the ping text still follows;
    // both kinds raise one event per request, two each.
    in(":Bob!b@h PRIVMSG alpha :\x01pingABC\x01");
    // Automatic texts never go as PRIVMSG, which the other side might answer automatically.
    EXPECT_EQ(out(), (Strings{"NOTICE bob :\x01TIME 12/24/2026 18:05:09\x01",
                              "NOTICE bob :my \x1f"
                              "clock",
                              "NOTICE bob :\x01pingABC\x01", "NOTICE bob :pong!"}));
    EXPECT_EQ(messagePeers.callsStarting("event Inbound PING").size(), 2u);
    EXPECT_EQ(messagePeers.callsStarting("event Inbound TIME").size(), 2u);
}

// Three echoes are traced: a \x01 inside the argument is dropped, so PING 1 and the DCC text run
// together; the extra delimiter after PING 2 is dropped.
TEST_F(CtcpTest, PingEchoCarriesNoDelimiterOrLineBreakInside) {
    // An embedded DCC offer would otherwise reach routers' NAT helpers as our own request.
    in(":bob!b@h PRIVMSG alpha :\x01PING 1\x01"
       "DCC SEND x 2130706433 113 1\x01");
    in(":bob!b@h PRIVMSG alpha :\x01PING 2\x01\x01");
    // A NUL byte inside the argument comes back as a space, giving PING 3 QUIT.
    in(":bob!b@h PRIVMSG alpha :\x01PING 3" + std::string(1, '\0') + "QUIT\x01");
    EXPECT_EQ(out(), (Strings{"NOTICE bob :\x01PING 1DCC SEND x 2130706433 113 1\x01",
                              "NOTICE bob :\x01PING 2\x01", "NOTICE bob :\x01PING 3 QUIT\x01"}));
}

// Actions go to a joined channel or, when sent to alpha, to a private conversation; one for an
// unjoined channel adds nothing here. SOUND plays its file name lowercased. The DCC SEND, ACCEPT,
// CHAT and RESUME lines each reach their own peer call with the body as sent, while DCC FOO and
// FINGER add no call and no reply.
TEST_F(CtcpTest, ActionSoundAndDccRequestsGoWhereTheyBelong) {
    Tpickeritem& channel = joinChannel("#c");
    const Strings lines = {
        ":bob!b@h PRIVMSG #c :\x01"
        "ACTION waves \x02hi\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "action grins\x01",
        ":bob!b@h PRIVMSG #nowhere :\x01"
        "ACTION lost\x01",
        ":bob!b@h PRIVMSG #c :\x01SOUND Ding.WAV\x01",
        ":bob!b@h PRIVMSG alpha :\x01sound bell.wav\x01",  // no private chat: played, not shown
        ":bob!b@h PRIVMSG alpha :\x01"
        "DCC SEND f.txt 1 2 3\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "dcc accept f.txt 2 100\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "DCC CHAT chat 1 2\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "DCC RESUME f.txt 2 100\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "DCC FOO\x01",
        ":bob!b@h PRIVMSG alpha :\x01"
        "FINGER\x01",
    };
    for (const std::string& line : lines)
        in(line);
    // The channel line drops the \x02 byte that the action event keeps.
    EXPECT_EQ(shown(channel), (Strings{"*bob waves hi", "*bob Plays Ding.WAV"}));
    EXPECT_EQ(
        messagePeers.calls,
        (Strings{"event Inbound Action @#c [bob] [waves \x02hi]", "private bob b@h *bob grins",
                 "sound ding.wav", "event Inbound SOUND @- [bob] [Ding.WAV]", "sound bell.wav",
                 "dccSend bob b@h DCC SEND f.txt 1 2 3", "dccAccept bob dcc accept f.txt 2 100",
                 "dccChat bob b@h DCC CHAT chat 1 2", "dccResume bob DCC RESUME f.txt 2 100"}));
    EXPECT_EQ(out(), Strings{});
}

// Each reply completes the request registered under its lowercase kind and the nick, and the body
// is trimmed, so " VERSION Foo 1.0 " completes with Foo 1.0. A PING carrying now minus 3 completes
// as 3 secs.
TEST_F(CtcpTest, RepliesCompleteTheirPendingRequests) {
    messagePeers.requests = {{{"version", "bob"}, 4}, {{"time", "bob"}, 5}, {{"ping", "bob"}, 6}};
    const std::int64_t now = pingStamp(time);
    in(":Bob!b@h NOTICE alpha :\x01 VERSION Foo 1.0 \x01");
    in(":Bob!b@h NOTICE alpha :\x01TIME Thu Dec 24\x01");
    in(":Bob!b@h NOTICE alpha :\x01PING " + std::to_string(now - 3) + "\x01");
    in(":carol!c@h NOTICE alpha :\x01VERSION Bar\x01");  // nothing pending: dropped
    EXPECT_EQ(
        messagePeers.calls,
        (Strings{"complete 4 Foo 1.0", "event Response to my VERSION @- [Bob] [Foo 1.0] [b@h]",
                 "complete 5 Thu Dec 24", "event Response to my TIME @- [Bob] [Thu Dec 24] [b@h]",
                 "complete 6 3 secs.",
                 "event Response to my PING @- [Bob] [" + std::to_string(now - 3) + "] [b@h]"}));
}

// Although a ping to bob is pending, values that are short, ten characters long, signed,
// non-numeric or empty raise no call.
TEST_F(CtcpTest, PingRepliesThatAreNotOurStampsAreDropped) {
    messagePeers.requests = {{{"ping", "bob"}, 1}};
    for (const char* value : {"20", "2", "2999999999", "-5", "abc", "12x", ""})
        in(std::string(":bob!b@h NOTICE alpha :\x01PING ") + value + "\x01");
    EXPECT_EQ(messagePeers.calls, Strings{});
    // Eleven characters starting with "2" are measured.
    in(":bob!b@h NOTICE alpha :\x01PING 20000000000\x01");
    // The elapsed value is pingStamp(time) minus the 20000000000 the reply carried.
    EXPECT_EQ(messagePeers.calls.front(),
              "complete 1 " + std::to_string(pingStamp(time) - 20000000000) + " secs.");
}

// Replies of other kinds complete nothing. They are shown as notices without their \x01
// delimiters: in the private view when sent to alpha, and in the channel when sent to it.
TEST_F(CtcpTest, OtherRepliesAreShownAsPlainNoticesWithoutDelimiters) {
    Tpickeritem& channel = joinChannel("#c");
    in(":bob!b@h NOTICE alpha :\x01"
       "FINGER bob at home\x01");
    in(":bob!b@h NOTICE #c :\x01"
       "CLIENTINFO x\x01");
    EXPECT_EQ(messagePeers.calls.front(), "notice bob b@h -bob- FINGER bob at home");
    EXPECT_EQ(shown(channel), (Strings{"-bob- CLIENTINFO x"}));
}

// The stamp is built from local clock fields: one day and one second after the start of 1970 gives
// 86400 + 1 = 86401.
TEST_F(CtcpTest, PingStampCountsLocalSecondsSince1970) {
    time.setLocal({1970, 1, 2, 0, 0, 1});
    EXPECT_EQ(pingStamp(time), 86401);
    time.setLocal({2026, 12, 24, 18, 5, 9});
    EXPECT_EQ(pingStamp(time), 1798135509);
}

// Plain lines become <nick> text, and a complete ACTION or SOUND wrapped in \x01 becomes a *nick
// line; SOUND also plays the lowercased file and raises an event. An ACTION without its closing
// \x01, and a lone \x01, are shown unchanged as plain text.
TEST_F(CtcpTest, DccChatLinesAreFormattedForTheirPartner) {
    Tpickeritem& chat = conversations.opendccchat("Bob", "1.2.3.4");
    const std::pair<std::string, std::string> cases[] = {
        {"hello", "<Bob> hello"},
        {"\x01"
         "ACTION nods\x01",
         "*Bob nods"},
        {"\x01SOUND Gong.wav\x01", "*Bob Plays Gong.wav"},
        {"\x01"
         "ACTION unclosed",
         "<Bob> \x01"
         "ACTION unclosed"},
        {"\x01", "<Bob> \x01"},
    };
    for (const auto& [line, text] : cases)
        EXPECT_EQ(messages.FormatDccChatLine(chat, line), text);
    EXPECT_EQ(messagePeers.calls,
              (Strings{"sound gong.wav", "event Inbound SOUND @- [Bob] [Gong.wav]"}));
}

// +o-v+l uses alpha, beta and 25 in that order. The leading c of alpha becomes a and the b of beta
// becomes c, and mystatus becomes Op because alpha is the user's own nick.
TEST_F(ModeTest, ChangesTakeTheirParametersInOrderAndShowTheirNotices) {
    Tpickeritem& channel = joinChannel("#c", {"calpha", "bbeta", "cgamma"});
    in(":op!o@h MODE #c +o-v+l alpha beta 25");
    EXPECT_EQ(nicks(channel), (Strings{"aalpha", "cbeta", "cgamma"}));
    EXPECT_EQ(channel.mystatus, MyStatus::Op);
    EXPECT_TRUE(channel.limitset);
    EXPECT_EQ(channel.userlimit, 25);
    // Removing the limit sets userlimit back to 100 rather than leaving 25.
    in(":op!o@h MODE #c -l+k secret");
    EXPECT_FALSE(channel.limitset);
    EXPECT_EQ(channel.userlimit, 100);
    EXPECT_TRUE(channel.keyset);
    EXPECT_EQ(channel.channelkey, "secret");
    in(":op!o@h MODE #c +v alpha");  // an operator given voice holds both
    EXPECT_EQ(nicks(channel), (Strings{"aalpha", "cbeta", "cgamma"}));
    // Taking voice from an op leaves both the list entry and mystatus as Op.
    in(":op!o@h MODE #c -v alpha");
    EXPECT_EQ(channel.mystatus, MyStatus::Op);
    EXPECT_EQ(shown(channel),
              (Strings{"*** op has given alpha Ops.", "*** op has De-Voiced beta.",
                       "*** op has set Channel User Limit to 25.",
                       "*** op has removed Channel User Limit.",
                       "*** op has set Channel Password to secret.",
                       "*** op has given alpha Voice.", "*** op has De-Voiced alpha."}));
    // Only the +o and -v changes raise these user events; the limit and key changes raise none of
    // them.
    EXPECT_EQ(messagePeers.calls[0],
              "event You are Promoted to Channel Operator @#c [op] [alpha] [#c]");
    EXPECT_EQ(messagePeers.calls[1],
              "event A User is No longer Channel Voice @#c [op] [beta] [#c]");
}

// Each of the six flags shows its own notice when set. On removal, -p shows nothing while secret
// is still set, and -s then shows Public, so removal gives five notices, not six. Each of the
// twelve flag changes still raises a mode event.
TEST_F(ModeTest, EveryFlagHasItsNoticeAndPublicShowsOnlyWhenNeitherPrivateNorSecret) {
    Tpickeritem& channel = joinChannel("#c");
    in(":op!o@h MODE #c +mntpsi");
    EXPECT_TRUE(channel.moderated && channel.noexternal && channel.topicops &&
                channel.privatemode && channel.secretmode && channel.inviteonly);
    in(":op!o@h MODE #c -mntpsi");
    EXPECT_FALSE(channel.moderated || channel.noexternal || channel.topicops ||
                 channel.privatemode || channel.secretmode || channel.inviteonly);
    // The colon-prefixed last parameter still feeds -k, and its removal notice follows the ban and
    // unban. +x is unknown and shows nothing.
    in(":op!o@h MODE #c +b-bk *!*@bad.host *!*@good.host :oldkey");
    in(":op!o@h MODE #c +x");
    const std::string lead = "*** op has changed the Channel Mode to: ";
    EXPECT_EQ(
        shown(channel),
        (Strings{lead + "Moderated.", lead + "No Outside Messages Allowed.",
                 lead + "Topic Changes by Ops Only.", lead + "Private.", lead + "Secret.",
                 lead + "Invite Only.", lead + "UnModerated.", lead + "Outside Messages Allowed.",
                 lead + "Topic Changes can be made by anyone.", lead + "Public",
                 lead + "Not Invite Only.", "*** op has Banned *!*@bad.host",
                 "*** op has UnBanned *!*@good.host", "*** op has removed Channel Password."}));
    EXPECT_EQ(messagePeers.callsStarting("event Channel now Moderated").size(), 1u);
    EXPECT_EQ(messagePeers.callsStarting("event Channel Mode has Changed").size(), 12u);
    EXPECT_EQ(messagePeers.callsStarting("event Someone being").size(), 2u);
}

// channelModes applies a modes reply that has no setter, so nothing is shown. Of its five changes,
// three events are raised, all of them Channel Mode has Changed, and the limit and key take 30 and
// pass in order.
TEST_F(ModeTest, TheChannelModesReplyChangesStateSilently) {
    Tpickeritem& channel = joinChannel("#c", {"cbob"});
    messages.channelModes("#c +mntlk 30 pass");
    EXPECT_TRUE(channel.moderated && channel.noexternal && channel.topicops);
    EXPECT_EQ(channel.userlimit, 30);
    EXPECT_EQ(channel.channelkey, "pass");
    EXPECT_EQ(shown(channel), Strings{});
    // Only the events that do not depend on a notice.
    EXPECT_EQ(messagePeers.calls.size(), 3u);
    EXPECT_EQ(messagePeers.callsStarting("event Channel Mode has Changed").size(), 3u);

    // A user wearing the setter's nick, even with its old made-up address, is shown like anyone.
    in(":joinmodecuziamawhanger!x@evil MODE #c -m");
    in(":joinmodecuziamawhanger!mode@bypass MODE #c +m");
    // Each of the two changes adds a shown line, whatever address the setter's nick comes with.
    EXPECT_EQ(shown(channel).size(), 2u);
}

// For +lm many, the limit notice quotes many as given but limitset stays false, while m still
// applies. +ovkl without parameters, an empty MODE, +o on a non-member and a change to the user's
// own modes leave the list and key alone; of these, only +o nobody adds a notice.
TEST_F(ModeTest, MissingOrBadParametersDisturbNothingElse) {
    Tpickeritem& channel = joinChannel("#c", {"cbob"});
    in(":op!o@h MODE #c +lm many");
    EXPECT_TRUE(channel.moderated);
    EXPECT_FALSE(channel.limitset);
    in(":op!o@h MODE #c +ovkl");
    in(":op!o@h MODE #c");
    in(":op!o@h MODE #c +o nobody");  // not a member: the list stays as it is
    in(":op!o@h MODE alpha +i");      // the user's own modes
    EXPECT_EQ(nicks(channel), Strings{"cbob"});
    EXPECT_FALSE(channel.keyset);
    EXPECT_EQ(shown(channel), (Strings{"*** op has set Channel User Limit to many.",
                                       "*** op has changed the Channel Mode to: Moderated.",
                                       "*** op has given nobody Ops."}));
}

}  // namespace
}  // namespace nalvo::test
