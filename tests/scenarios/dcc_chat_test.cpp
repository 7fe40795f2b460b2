/*
 * Runs the whole client on fake sockets, prompts, sounds and time to check DCC chats end to end:
 * offers the user makes, offers arriving as CTCP lines, passive offers with tokens, prompting,
 * port choice, timeouts and teardown. Each test acts through client commands or server lines,
 * drives the fake peer by accepting, feeding bytes or closing, and then checks the sent lines, the
 * chat's styled lines, the rows of the DCC chat list and the status line. Timers run only when
 * fakes.time is advanced, so sweeps and batched display happen at those points.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "scenarios/dcc_chat_scenario.h"

namespace nalvo::test {
namespace {

using DccChatTest = DccChatScenario;

// /dcc chat first sends a plain NOTICE naming the local address, then the CTCP offer with that
// address as a number and the first free port, 1060, where a fake listener waits.
TEST_F(DccChatTest, AnOfferListensAndTheFirstPeerGetsTheChat) {
    client->typed().sendtyped(*chat, ConversationClass::Private, "/dcc chat bob");
    EXPECT_EQ(lastLine(*chat), "-- Requesting DCC Chat with bob...");
    EXPECT_EQ(sentLines(), (Strings{"NOTICE bob :DCC Chat (127.0.0.1)",
                                    "PRIVMSG bob :\x01"
                                    "DCC CHAT chat 2130706433 1060\x01"}));
    EXPECT_TRUE(statusShows("Requesting DCC Chat with bob...."));
    FakeListener* listener = fakes.sockets.lastListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->port(), 1060);
    EXPECT_EQ(rows(), Strings{"bob port 1060 Offered, waiting"});

    // The first peer accepted opens the conversation, and its row switches from the port to the
    // peer's address.
    FakeStreamSocket* peer = listener->acceptPeer("192.0.2.9", 41000);
    ASSERT_NE(peer, nullptr);
    Tpickeritem* record = dccChat("bob");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->title, "DCC Chat with bob");
    EXPECT_EQ(rows(), Strings{"bob 192.0.2.9 Connected"});
    // Nobody else gets the chat: the offer stops listening once taken.
    EXPECT_EQ(fakes.sockets.lastListener(), nullptr);

    // Input is split on newlines, so text fed across two reads shows once, as one whole line.
    peer->feed("hi there\n");
    peer->feed("a line split in ");
    peer->feed("two reads\n");
    client->typed().sendtyped(*record, ConversationClass::Dcc, "hello bob");
    EXPECT_EQ(peer->takeWritten(), "hello bob\n");
    // A close from the peer adds the termination line and marks the row Ended, but the
    // conversation stays open.
    peer->closeFromPeer();
    EXPECT_EQ(styledLines(*record),
              (Strings{"1:<bob> hi there", "1:<bob> a line split in two reads",
                       "2:<alpha> hello bob", "0:DCC Chat has been Terminated."}));
    EXPECT_EQ(rows(), Strings{"bob 192.0.2.9 Ended"});
    // The conversation stays until the user closes it; closing it lists it no more.
    client->conversations().closedccchat("bob");
    EXPECT_EQ(rows(), Strings{});
}

// Ports are tried from 1060 upward, skipping ports held by waiting offers and those
// setTransferPorts returns: bob gets 1060, carol 1061, and with 1062 held by transfers, dave gets
// 1063.
TEST_F(DccChatTest, OffersNeedsAChatOfTheirOwnAndAFreePort) {
    DccChats& chats = client->dccChats();
    // The user's own nick is matched regardless of case, and nothing is sent.
    chats.startdccchat(kFirstNetwork, "ALPHA", false);  // the user's own nick
    EXPECT_EQ(sentLines(), Strings{});

    chats.startdccchat(kFirstNetwork, "bob", false);
    chats.startdccchat(kFirstNetwork, "carol", false);
    // A waiting offer keeps its port: the second one listens on the next.
    EXPECT_EQ(fakes.sockets.lastListener()->port(), 1061);
    // The file transfers' ports are skipped too.
    chats.setTransferPorts([] { return std::vector<int>{1062}; });
    chats.startdccchat(kFirstNetwork, "dave", false);
    EXPECT_EQ(fakes.sockets.lastListener()->port(), 1063);
    EXPECT_EQ(chats.usedPorts(), (std::vector<int>{1060, 1061, 1063}));
    // Drains the lines sent so far, so the next check sees only new ones.
    sentLines();

    // Accepting a peer on dave's listener opens a chat with dave.
    fakes.sockets.lastListener()->acceptPeer();
    chats.startdccchat(kFirstNetwork, "Dave", false);  // a chat with dave is open
    EXPECT_EQ(sentLines(), Strings{});

    // A port another program holds is passed over.
    chats.setTransferPorts({});
    // With no transfer ports, 1062 is tried but refused as in use, so the offer moves to 1063,
    // which is free because dave's listener closed when its peer was accepted.
    fakes.sockets.refuseListen(1062, EADDRINUSE);
    chats.startdccchat(kFirstNetwork, "erin", false);
    EXPECT_EQ(fakes.sockets.lastListener()->port(), 1063);  // dave's listener is closed
    sentLines();
    // Listening refused for another reason is said, and nothing goes to the other user.
    fakes.sockets.refuseListen(1062, EACCES);
    // A refusal other than in-use ends this offer with a status message and sends nothing.
    chats.startdccchat(kFirstNetwork, "frank", false);
    EXPECT_TRUE(statusShows("Unable to Connect to frank"));
    EXPECT_EQ(sentLines(), Strings{});
}

TEST_F(DccChatTest, AnOfferAcceptedWithoutPromptConnectsAndShowsLinesWhole) {
    // "A User is Requesting a DCC Chat" is heard once the chat is connected.
    constexpr std::size_t kChatRequested = 28;
    const std::string sound = (folder() / "ring.wav").string();
    std::ofstream(sound) << "RIFF";
    client->eventSounds().linkSound(kChatRequested, sound);
    client->eventSounds().setEnabled(kChatRequested, true);
    setAction(kAcceptWithoutPrompt);
    const std::size_t before = fakes.sockets.streamCount();
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 1060");
    ASSERT_EQ(fakes.sockets.streamCount(), before + 1);
    FakeStreamSocket* peer = fakes.sockets.lastStream();
    EXPECT_TRUE(peer->isConnecting());
    EXPECT_EQ(peer->peerAddress(), "192.0.2.7");
    EXPECT_EQ(peer->peerPort(), 1060);
    EXPECT_EQ(rows(), Strings{"Peer1 192.0.2.7:1060 Connecting"});

    EXPECT_EQ(fakes.sound.wave.played, Strings{});
    peer->acceptConnection();
    EXPECT_EQ(fakes.sound.wave.played, Strings{sound});
    Tpickeritem* record = dccChat("Peer1");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->address, "192.0.2.7");
    EXPECT_TRUE(statusShows("Peer1 has Requested a DCC Chat."));
    // A CR before the LF is no part of the line (WeeChat ends lines with CR LF, and its /me
    // is an action only without it); the unfinished "world" waits for its end.
    peer->feed("hello\r\nworld");
    EXPECT_EQ(styledLines(*record), Strings{"2:<Peer1> hello"});
    // A \x01ACTION\x01 line becomes a *nick line whether it ends with LF or with CR LF.
    peer->feed(
        "!\n\x01"
        "ACTION waves\x01\n\x01"
        "ACTION dances\x01\r\n");
    EXPECT_EQ(styledLines(*record), (Strings{"2:<Peer1> hello", "2:<Peer1> world!",
                                             "2:*Peer1 waves", "2:*Peer1 dances"}));
    // What is left when the chat ends is shown.
    peer->feed("bye");
    peer->closeFromPeer();
    EXPECT_EQ(newLines(*record, 4), (Strings{"2:<Peer1> bye", "0:DCC Chat has been Terminated."}));
}

// A failed connect puts the error text on the status line and leaves neither a row nor a
// conversation.
TEST_F(DccChatTest, ARefusedConnectionIsReportedAtOnce) {
    setAction(kAcceptWithoutPrompt);
    ctcpFrom("Peer1", "DCC CHAT chat 2130706433 5000");
    fakes.sockets.lastStream()->failConnection(ECONNREFUSED);
    EXPECT_EQ(client->statusLine().current(), "Unable to Connect to Peer1 (Connection refused).");
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(dccChat("Peer1"), nullptr);
}

// Under the default action an offer opens no stream and shows no prompt. Once a chat with Peer1 is
// open, an offer from peer1 in any case, or from the user's own nick, opens none either.
TEST_F(DccChatTest, RequestsAreIgnoredByDefaultAndNeverTakenTwice) {
    const std::size_t before = fakes.sockets.streamCount();
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 1060");
    EXPECT_EQ(fakes.sockets.streamCount(), before);
    EXPECT_EQ(prompts(), Strings{});

    setAction(kAcceptWithoutPrompt);
    client->dccChats().startdccchat(kFirstNetwork, "Peer1", false);
    fakes.sockets.lastListener()->acceptPeer();
    ASSERT_NE(dccChat("Peer1"), nullptr);
    const std::size_t open = fakes.sockets.streamCount();
    ctcpFrom("peer1", "DCC CHAT chat 3221225991 1060");  // a chat with Peer1 is open
    ctcpFrom("alpha", "DCC CHAT chat 3221225991 1060");  // from the user's own nick
    EXPECT_EQ(fakes.sockets.streamCount(), open);
}

// The answers are taken in order: 1 rejects Peer1, 2 passes Peer2 with its user host to the ignore
// callback, and 0 accepts Peer3, connecting to port 1062.
TEST_F(DccChatTest, ThePromptAcceptsRejectsOrIgnoresTheUser) {
    setAction(kPrompt);
    std::vector<std::string> ignored;
    DccChatRequests requests({client->dccChats(), fakes.prompts, client->dccNetworks(),
                              client->settings(),
                              [&](const std::string& nick, const std::string& userHost) {
                                  ignored.push_back(nick + " " + userHost);
                              }});
    fakes.prompts.choiceAnswers = {1, 2, 0};
    const std::size_t before = fakes.sockets.streamCount();
    requests.inboundDccChat(kFirstNetwork, "Peer1", "p@h", "DCC CHAT chat 3221225991 1060");
    requests.inboundDccChat(kFirstNetwork, "Peer2", "q@h", "DCC CHAT chat 3221225991 1061");
    EXPECT_EQ(fakes.sockets.streamCount(), before);
    EXPECT_EQ(ignored, Strings{"Peer2 q@h"});
    requests.inboundDccChat(kFirstNetwork, "Peer3", "r@h", "DCC CHAT chat 3221225991 1062");
    EXPECT_EQ(fakes.sockets.lastStream()->peerPort(), 1062);
    EXPECT_EQ(prompts(), (Strings{"DCC Chat Request|Peer1 has requested a DCC Chat",
                                  "DCC Chat Request|Peer2 has requested a DCC Chat",
                                  "DCC Chat Request|Peer3 has requested a DCC Chat"}));
    EXPECT_EQ(fakes.prompts.choiceButtons.back(),
              (Strings{"Accept", "Reject", "Ignore this User"}));
}

// Two offers arrive from inside the first prompt's callback; they wait and are prompted in turn
// after it closes. The answers 1, 0, 1 reject Peer1, accept Peer2 and reject Peer3, so only Peer2
// is connecting and no prompt is left open.
TEST_F(DccChatTest, RequestsArrivingWhileThePromptIsOpenArePromptedInTurn) {
    setAction(kPrompt);
    int shown = 0;
    fakes.prompts.whileChoosing = [&] {
        if (++shown > 1) return;
        ctcpFrom("Peer2", "DCC CHAT chat 3221225991 1061");
        ctcpFrom("Peer3", "DCC CHAT chat 3221225991 1062");
        EXPECT_EQ(fakes.prompts.shown.size(), 1u);  // they wait
    };
    fakes.prompts.choiceAnswers = {1, 0, 1};
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 1060");
    EXPECT_EQ(prompts(), (Strings{"DCC Chat Request|Peer1 has requested a DCC Chat",
                                  "DCC Chat Request|Peer2 has requested a DCC Chat",
                                  "DCC Chat Request|Peer3 has requested a DCC Chat"}));
    EXPECT_EQ(rows(), Strings{"Peer2 192.0.2.7:1061 Connecting"});
    EXPECT_FALSE(client->dccChatRequests().promptOpen());
}

// Every body is tried under both actions. Ports 80 and 1 and address 0 force a prompt naming the
// reason, even without prompting. Port 0, 70000, numbers too large to parse, a host name, a
// non-numeric port and missing fields are dropped with no prompt. With no answer queued, nothing
// connects.
TEST_F(DccChatTest, HostileOffersAreNeverTakenUpWithoutAskingWhy) {
    struct Row {
        const char* body;
        const char* reason;  // in the prompt; nullptr: dropped without a prompt
    };
    const Row kRows[] = {
        {"DCC CHAT chat 2130706433 80", "It names port 80, below 1024"},
        {"DCC CHAT chat 2130706433 1", "It names port 1,"},
        {"DCC CHAT chat 0 5000", "It names the address 0"},
        {"DCC CHAT chat 2130706433 0", nullptr},
        {"DCC CHAT chat 2130706433 70000", nullptr},
        {"DCC CHAT chat 2130706433 99999999999999999999999", nullptr},
        {"DCC CHAT chat 99999999999999999999999 5000", nullptr},
        {"DCC CHAT chat localhost 5000", nullptr},
        {"DCC CHAT chat 2130706433 five", nullptr},
        {"DCC CHAT chat 2130706433", nullptr},
        {"DCC CHAT chat", nullptr},
    };
    for (const int action : {kAcceptWithoutPrompt, kPrompt}) {
        setAction(action);
        for (const Row& row : kRows) {
            SCOPED_TRACE(row.body);
            fakes.prompts.shown.clear();
            const std::size_t before = fakes.sockets.streamCount();
            ctcpFrom("Mallory", row.body);  // the prompt is closed without an answer
            EXPECT_EQ(fakes.sockets.streamCount(), before);
            if (!row.reason) {
                EXPECT_EQ(prompts(), Strings{});
                continue;
            }
            ASSERT_EQ(fakes.prompts.shown.size(), 1u);
            const std::string& text = fakes.prompts.shown[0].text;
            EXPECT_TRUE(
                text.starts_with("Mallory has requested a DCC Chat\n\nThis offer looks "
                                 "unsafe. " +
                                 std::string(row.reason)))
                << text;
        }
    }
    // Accepted after the warning, the chat is made as asked.
    setAction(kAcceptWithoutPrompt);
    // Answer 0 accepts the warned offer, which then connects to port 80 as named.
    fakes.prompts.choiceAnswers = {0};
    ctcpFrom("Mallory", "DCC CHAT chat 2130706433 80");
    EXPECT_EQ(fakes.sockets.lastStream()->peerPort(), 80);
    EXPECT_TRUE(client->connection().isConnected());
}

// An outbound offer still waiting and an inbound chat still connecting are given up only once
// their age exceeds kPendingLifeMs. One millisecond past it, each leaves its own status message,
// and port 1060 can be used again.
TEST_F(DccChatTest, ChatsNotSetUpInTimeAreGivenUpBySweep) {
    setAction(kAcceptWithoutPrompt);
    client->dccChats().startdccchat(kFirstNetwork, "bob", false);
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 1060");
    ASSERT_EQ(rows().size(), 2u);

    fakes.time.advance(DccChats::kPendingLifeMs);
    client->dccChats().sweeppendingchats();
    EXPECT_EQ(rows().size(), 2u);  // exactly 345.6 seconds old: still waiting
    fakes.time.advance(1);
    client->dccChats().sweeppendingchats();
    EXPECT_EQ(rows(), Strings{});
    EXPECT_TRUE(statusShows("Gave up trying to setup DCC Chat with bob."));
    EXPECT_TRUE(statusShows("Peer1 Requested a DCC Chat but can't be found."));
    // The given-up offer's port is free again.
    client->dccChats().startdccchat(kFirstNetwork, "carol", false);
    EXPECT_EQ(fakes.sockets.lastListener()->port(), 1060);
}

// The sweep runs every 120 seconds. At 240 seconds the offer is still younger than its
// 345.6-second life and stays; the sweep at 360 seconds removes it.
TEST_F(DccChatTest, TheLagTimerSweepsEveryTwoMinutes) {
    client->dccChats().startdccchat(kFirstNetwork, "bob", false);
    fakes.time.advanceSeconds(240);  // two sweeps, at 120 and 240 seconds
    EXPECT_EQ(rows().size(), 1u);
    fakes.time.advanceSeconds(120);
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(status(), "Gave up trying to setup DCC Chat with bob.");
}

// An offer naming port 0 with a token is answered by listening on 1060 and sending back the user's
// own address and port with the same token, 4711. The peer then connects to that listener.
TEST_F(DccChatTest, PassiveOffersAreAnsweredWithTheSameToken) {
    setAction(kAcceptWithoutPrompt);
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 0 4711");
    EXPECT_EQ(sentLines(), Strings{"PRIVMSG Peer1 :\x01"
                                   "DCC CHAT chat 2130706433 1060 4711\x01"});
    FakeListener* listener = fakes.sockets.lastListener();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->port(), 1060);
    FakeStreamSocket* peer = listener->acceptPeer();
    Tpickeritem* record = dccChat("Peer1");
    ASSERT_NE(record, nullptr);
    peer->feed("hi\n");
    EXPECT_EQ(styledLines(*record), Strings{"1:<Peer1> hi"});
}

// With passiveOffers on, the user's offer names port 0 and token 1 and opens no listener. Only a
// reply from bob carrying token 1 opens a stream, to the port in that reply, and completing it
// shows no request message and no prompt.
TEST_F(DccChatTest, APassiveOfferOfTheUserConnectsToTheAnswer) {
    client->settings().dcc.passiveOffers = true;
    const std::size_t listeners = fakes.sockets.listenerCount();
    client->dccChats().startdccchat(kFirstNetwork, "bob", false);
    EXPECT_EQ(sentLines(), (Strings{"NOTICE bob :DCC Chat (127.0.0.1)",
                                    "PRIVMSG bob :\x01"
                                    "DCC CHAT chat 2130706433 0 1\x01"}));
    EXPECT_EQ(fakes.sockets.listenerCount(), listeners);
    EXPECT_EQ(rows(), Strings{"bob  Offered (passive), waiting for an answer"});

    // Requests are ignored, but the answer to the user's own offer is taken.
    const std::size_t streams = fakes.sockets.streamCount();
    ctcpFrom("carol", "DCC CHAT chat 3221225991 5000 1");  // not the nick offered to
    ctcpFrom("bob", "DCC CHAT chat 3221225991 5000 2");    // not the token
    EXPECT_EQ(fakes.sockets.streamCount(), streams);
    ctcpFrom("bob", "DCC CHAT chat 3221225991 5000 1");
    ASSERT_EQ(fakes.sockets.streamCount(), streams + 1);
    FakeStreamSocket* peer = fakes.sockets.lastStream();
    EXPECT_EQ(peer->peerPort(), 5000);
    peer->acceptConnection();
    ASSERT_NE(dccChat("bob"), nullptr);
    EXPECT_FALSE(statusShows("bob has Requested a DCC Chat."));
    EXPECT_EQ(prompts(), Strings{});
}

// Disconnect closes both the open chat's socket and the still-connecting one, and leaves no row
// and no conversation with bob.
TEST_F(DccChatTest, TheTeardownClosesEveryChatAndDropsWaitingRequests) {
    setAction(kAcceptWithoutPrompt);
    client->dccChats().startdccchat(kFirstNetwork, "bob", false);
    fakes.sockets.lastListener()->acceptPeer();
    const std::size_t peer = fakes.sockets.streamCount() - 1;
    ctcpFrom("Peer1", "DCC CHAT chat 3221225991 1060");
    const std::size_t connecting = fakes.sockets.streamCount() - 1;
    client->connection().Disconnect();
    EXPECT_EQ(fakes.sockets.stream(peer), nullptr);
    EXPECT_EQ(fakes.sockets.stream(connecting), nullptr);
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(dccChat("bob"), nullptr);
}

// A flood of chat lines is shown in batches, each its own turn of the event loop: the end of
// the chat comes after its last line, and a chat the user closes between two batches shows no
// more (and does not come back).
TEST_F(DccChatTest, AFloodIsShownInBatchesUpToTheChatsEndOrItsClose) {
    // 1200 lines are fed at once, but right after the feed only part of them is shown. advance(0)
    // runs the following turns: after a peer close, all 1200 lines and then the termination line
    // appear, 1201 in all.
    std::string flood;
    for (int i = 1; i <= 1200; ++i)
        flood += "line " + std::to_string(i) + "\n";
    for (const bool userCloses : {false, true}) {
        SCOPED_TRACE(userCloses ? "closed by the user" : "ended by the peer");
        client->dccChats().startdccchat(kFirstNetwork, "bob", false);
        FakeStreamSocket* peer = fakes.sockets.lastListener()->acceptPeer();
        Tpickeritem* record = dccChat("bob");
        ASSERT_NE(record, nullptr);
        const std::size_t index = fakes.sockets.streamCount() - 1;
        peer->feed(flood);
        if (!userCloses) peer->closeFromPeer();
        const std::string shown = lastLine(*record);
        EXPECT_TRUE(shown.starts_with("<bob> line ")) << shown;
        EXPECT_NE(shown, "<bob> line 1200");

        if (userCloses) client->conversations().picker().leaveRequested(*record);
        fakes.time.advance(0);
        if (userCloses) {
            EXPECT_EQ(dccChat("bob"), nullptr);
            EXPECT_EQ(fakes.sockets.stream(index), nullptr);
            EXPECT_EQ(rows(), Strings{});
        } else {
            const Strings lines = styledLines(*record);
            ASSERT_EQ(lines.size(), 1201u);
            EXPECT_EQ(lines[1199], "1:<bob> line 1200");
            EXPECT_EQ(lines[1200], "0:DCC Chat has been Terminated.");
            // The chat is closed so that the next pass's offer to bob is not refused as a chat
            // that is already open.
            client->conversations().closedccchat("bob");
        }
    }
}

// The confirm answers are false, then true. The first question sends nothing; the second sends the
// NOTICE and the offer, two lines, and lists a waiting offer on 1060.
TEST_F(DccChatTest, ARightClickedNickIsOfferedAChatOnceTheUserConfirms) {
    fakes.prompts.confirmAnswers = {false, true};
    client->links().dccChatQuestion(channel->id(), "bob");
    EXPECT_EQ(sentLines(), Strings{});
    client->links().dccChatQuestion(channel->id(), "bob");
    EXPECT_EQ(prompts(),
              (Strings{"NalvoIRC v2.10b3|Are you sure you want to Start a DCC Chat with bob?",
                       "NalvoIRC v2.10b3|Are you sure you want to Start a DCC Chat with bob?"}));
    EXPECT_EQ(sentLines().size(), 2u);
    EXPECT_EQ(rows(), Strings{"bob port 1060 Offered, waiting"});
}

}  // namespace
}  // namespace nalvo::test
