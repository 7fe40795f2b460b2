#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

/// The first network is irc.example.net with "#c" joined and a chat with bob open; the user
/// opens a second network with "/connect" typed in Server Msgs. and joins "#c" there too.
class TwoNetworksTest : public ChatScenario {
  protected:
    TwoNetworksTest() {
        Tpickeritem& serverMessages = *client->conversations().serverMessages();
        client->networkOf(serverMessages)
            .typed()
            .sendtyped(serverMessages, serverMessages.classCode, "/connect irc.other.net:7000");
        EXPECT_EQ(fakes.hostLookup.resolve("irc.other.net", "198.51.100.9"), 1);
        other = fakes.sockets.lastStream();
        other->acceptConnection();
        feedOther(
            ":irc.other.net NOTICE * :*** Looking up your hostname\r\n"
            ":irc.other.net 001 alpha :Welcome\r\n"
            ":irc.other.net 005 alpha NETWORK=OtherNet CASEMAPPING=ascii :are supported\r\n"
            ":irc.other.net 376 alpha :End of MOTD\r\n"
            ":alpha!al@far JOIN :#C\r\n:irc.other.net 353 alpha = #C :alpha bob carol");
        otherNetwork = &client->networkAt(1);
        otherChannel = otherNetwork->conversations().findchannel("#c");
        if (otherChannel) otherChannel->chatview->setViewSize(4000, 400);
    }
    void feedOther(std::string lines) {
        if (!lines.ends_with("\r\n")) lines += "\r\n";
        other->feed(lines);
    }
    Strings linesOf(const FakeStreamSocket* socket) {
        Strings out;
        const std::string written = fakes.sockets.takeWrittenBy(socket);
        for (std::size_t at = 0, end; (end = written.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            out.push_back(written.substr(at, end - at));
        return out;
    }
    Strings rows() const {
        Strings out;
        for (std::size_t i = 0; i < client->conversations().count(); ++i)
            out.push_back(client->conversations().at(i).name);
        return out;
    }
    void type(Tpickeritem& record, const std::string& text) {
        client->networkOf(record).typed().sendtyped(record, record.classCode, text);
    }

    FakeStreamSocket* other = nullptr;
    Network* otherNetwork = nullptr;
    Tpickeritem* otherChannel = nullptr;
};

TEST_F(TwoNetworksTest, EachNetworkHasItsOwnGroupOfConversations) {
    ASSERT_NE(otherChannel, nullptr);
    EXPECT_EQ(client->networkCount(), 2u);
    // The second network heads its group with its own name; the first is named by its host
    // now that there are two.
    EXPECT_EQ(rows(), (Strings{"Settings", "irc.example.net", "Public Chat", "#c", "Private Chat",
                               "bob", "DCC Chat", "Files", "OtherNet", "#C"}));
    EXPECT_NE(otherChannel, channel);
    EXPECT_EQ(client->conversations().findchannel("#C"), channel);
    EXPECT_EQ(otherChannel->nicklist->count(), 3u);
    EXPECT_EQ(channel->nicklist->count(), 2u);
    // The server's words went to the second network's own server messages.
    const auto saysHello = [](const Tpickeritem& messages) {
        std::string text;
        for (const std::string& piece : displayLines(*messages.chatview))
            text += piece;
        return text.find("Looking up your hostname") != std::string::npos;
    };
    EXPECT_TRUE(saysHello(*otherNetwork->conversations().serverMessages()));
    EXPECT_FALSE(saysHello(*client->conversations().serverMessages()));
}

TEST_F(TwoNetworksTest, LinesGoOutOnTheNetworkOfTheConversationTheyAreTypedIn) {
    ASSERT_NE(otherChannel, nullptr);
    sentLines();
    linesOf(other);
    type(*otherChannel, "hello there");
    type(*channel, "hello here");
    type(*otherChannel, "/nick alpha2");
    EXPECT_EQ(linesOf(other), (Strings{"PRIVMSG #C :hello there", "NICK alpha2"}));
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :hello here"}));
}

TEST_F(TwoNetworksTest, NickChangesAndQuitsTouchOnlyTheirOwnNetwork) {
    ASSERT_NE(otherChannel, nullptr);
    const std::size_t homeLines = displayLines(*channel->chatview).size();
    feedOther(":bob!b@far NICK :bobby\r\n:carol!c@far QUIT :gone");
    EXPECT_GE(otherChannel->nicklist->find("bobby"), 0);
    EXPECT_LT(otherChannel->nicklist->find("carol"), 0);
    EXPECT_GE(channel->nicklist->find("bob"), 0) << "bob on the first network is someone else";
    EXPECT_EQ(client->conversations().findprivate("bob"), chat) << "his chat keeps its name";
    EXPECT_EQ(displayLines(*channel->chatview).size(), homeLines);
}

TEST_F(TwoNetworksTest, OneNetworkReconnectsWhileTheOtherGoesOn) {
    ASSERT_NE(otherChannel, nullptr);
    other->closeFromPeer();
    EXPECT_EQ(lastLine(*otherChannel), "Disconnected \u2014 reconnecting\u2026");
    EXPECT_EQ(lastLine(*channel), "");
    EXPECT_TRUE(client->connection().isLoggedIn());
    sentLines();
    type(*channel, "still here");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :still here"}));

    fakes.time.advanceSeconds(6);
    EXPECT_EQ(fakes.hostLookup.resolve("irc.other.net", "198.51.100.9"), 1);
    other = fakes.sockets.lastStream();
    other->acceptConnection();
    feedOther(":irc.other.net 001 alpha :Welcome\r\n:irc.other.net 376 alpha :End of MOTD");
    const Strings rejoin = linesOf(other);
    EXPECT_NE(std::ranges::find(rejoin, "JOIN #C"), rejoin.end());
    EXPECT_TRUE(client->connection().isLoggedIn());
    EXPECT_EQ(client->networkAt(1).conversations().findchannel("#c"), otherChannel);
}

// A DCC chat belongs to the network of the offer that started it: it is listed in that
// network's group, its answers go out there, and only that network's teardown ends it. bob of
// the first network is somebody else.
TEST_F(TwoNetworksTest, ADccChatBelongsToTheNetworkWhoseOfferStartedIt) {
    ASSERT_NE(otherChannel, nullptr);
    client->settings().dcc.chatInboundAction = 1;  // accept without asking
    sentLines();
    linesOf(other);
    feedOther(
        ":bob!b@far PRIVMSG alpha :\x01"
        "DCC CHAT chat 3325256705 5000\x01");
    FakeStreamSocket* peer = fakes.sockets.lastStream();
    ASSERT_TRUE(peer->isConnecting());
    EXPECT_EQ(peer->peerPort(), 5000);
    peer->acceptConnection();
    EXPECT_EQ(rows(), (Strings{"Settings", "irc.example.net", "Public Chat", "#c", "Private Chat",
                               "bob", "DCC Chat", "Files", "OtherNet", "#C", "bob"}));
    Tpickeritem& bobsChat = client->conversations().at(client->conversations().count() - 1);
    EXPECT_EQ(bobsChat.network, otherNetwork->id());
    EXPECT_FALSE(client->dccChats().hasChatWith(kFirstNetwork, "bob"));

    // A passive offer is answered on its own network, and nothing goes out on the other.
    feedOther(
        ":dave!d@far PRIVMSG alpha :\x01"
        "DCC CHAT chat 3325256705 0 77\x01");
    const Strings answer = linesOf(other);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_TRUE(
        answer[0].starts_with("PRIVMSG dave :\x01"
                              "DCC CHAT chat "))
        << answer[0];
    EXPECT_TRUE(answer[0].ends_with(" 77\x01")) << answer[0];
    // "/dcc chat" typed in the second network's channel offers there.
    type(*otherChannel, "/dcc chat erin");
    const Strings offer = linesOf(other);
    ASSERT_EQ(offer.size(), 2u);
    EXPECT_TRUE(offer[0].starts_with("NOTICE erin :DCC Chat (")) << offer[0];
    EXPECT_TRUE(
        offer[1].starts_with("PRIVMSG erin :\x01"
                             "DCC CHAT chat "))
        << offer[1];
    EXPECT_TRUE(sentLines().empty()) << "nothing went out on the first network";

    // The first network's disconnect leaves the chat; its own network's ends it.
    const auto chatState = [this] {
        const std::vector<DccChatRow> chats = client->dccChats().rows();
        return chats.empty() ? std::string() : chats.back().state;
    };
    client->connection().Disconnect();
    EXPECT_EQ(chatState(), "Connected");
    other->closeFromPeer();
    EXPECT_EQ(chatState(), "Ended");
}

// A file offered on the second network is fetched from its sender, and the resume asked for
// goes back to that network.
TEST_F(TwoNetworksTest, AFileOfferOnTheSecondNetworkIsAnsweredThere) {
    client->settings().dcc.fileInboundAction = 1;  // ask
    const std::filesystem::path received = folder() / "Received Files";
    std::filesystem::create_directories(received);
    std::ofstream(received / "notes.txt") << "12345";
    fakes.prompts.fileOfferAnswers.push_back({FileOfferAnswer::Choice::Resume, received.string()});
    sentLines();
    linesOf(other);
    feedOther(
        ":bob!b@far PRIVMSG alpha :\x01"
        "DCC SEND notes.txt 3325256705 5001 12\x01");
    EXPECT_EQ(linesOf(other), (Strings{"PRIVMSG bob :\x01"
                                       "DCC RESUME file.ext 5001 5\x01"}));
    EXPECT_TRUE(sentLines().empty());
    // The sender's accept on the first network is another bob's: nothing starts.
    const std::size_t streams = fakes.sockets.streamCount();
    feed(
        ":bob!b@near PRIVMSG alpha :\x01"
        "DCC ACCEPT file.ext 5001 5\x01");
    EXPECT_EQ(fakes.sockets.streamCount(), streams);
    feedOther(
        ":bob!b@far PRIVMSG alpha :\x01"
        "DCC ACCEPT file.ext 5001 5\x01");
    ASSERT_EQ(fakes.sockets.streamCount(), streams + 1);
    EXPECT_EQ(fakes.sockets.lastStream()->peerPort(), 5001);
}

// The channel menu acts on the network of the channel it was opened for.
TEST_F(TwoNetworksTest, TheChannelMenuSendsOnItsChannelsNetwork) {
    ASSERT_NE(otherChannel, nullptr);
    sentLines();
    linesOf(other);
    ConversationMenu& menu = client->conversationMenu();
    NickList& nicks = *otherChannel->nicklist;
    nicks.clearSelection();
    nicks.setSelected(static_cast<std::size_t>(nicks.find("carol")), true);
    ASSERT_TRUE(menu.open(otherChannel->id()));
    menu.choose(MenuEntry::WhoIs);
    menu.choose(MenuEntry::PrivateChat);
    menu.choose(MenuEntry::RefreshUserList);
    EXPECT_EQ(linesOf(other), (Strings{"WHOIS carol", "NAMES #C"}));
    EXPECT_TRUE(sentLines().empty()) << "nothing went out on the first network";
    EXPECT_EQ(rows().back(), "carol") << "the private chat opened in the second network's group";
    EXPECT_EQ(client->conversations().at(client->conversations().count() - 1).network,
              otherNetwork->id());
}

// Script objects answer on the network where their event happened, with the user's nickname
// there; a line naming that nickname is a mention there.
TEST_F(TwoNetworksTest, ScriptsAndMentionsUseTheNicknameOfTheirNetwork) {
    ASSERT_NE(otherChannel, nullptr);
    feedOther(":alpha!al@far NICK :alpha2");
    namespace fs = std::filesystem;
    fs::create_directories(client->scripts().objectsFolder());
    std::ofstream(client->scripts().objectPath("greet1"))
        << "[DATA]\ntype=channelautogreet\nchannel=All\nmessage=Hi <nick>, ask "
           "<yournick>.\nsendto=0\nsendnicklist=\nsendas=3\n";
    std::ofstream(client->scripts().scriptsFolder() / "test.sct")
        << "[DATA]\nmaxobject=0\n0=1,greet1\n";
    client->scripts().loadscript("test.sct");
    sentLines();
    linesOf(other);
    feedOther(":erin!e@far JOIN :#C");
    EXPECT_EQ(linesOf(other), (Strings{"PRIVMSG #C :Hi erin, ask alpha2."}));
    EXPECT_TRUE(sentLines().empty());

    LineDecorator& decorator = client->lineDecorator();
    EXPECT_TRUE(
        decorator.decorate(*otherChannel, "<carol> alpha2: look", TextStyle::Other).mention);
    EXPECT_FALSE(decorator.decorate(*channel, "<carol> alpha2: look", TextStyle::Other).mention);
    EXPECT_TRUE(decorator.decorate(*channel, "<carol> alpha: look", TextStyle::Other).mention);
}

TEST_F(TwoNetworksTest, ClosingTheSecondNetworkQuitsItAndLeavesTheFirstAsItWas) {
    ASSERT_NE(otherChannel, nullptr);
    linesOf(other);
    client->closeNetwork(otherNetwork->id());
    const Strings quit = linesOf(other);
    ASSERT_FALSE(quit.empty());
    EXPECT_TRUE(quit.front().starts_with("QUIT")) << quit.front();
    EXPECT_EQ(rows(), (Strings{"Settings", "Server Msgs.", "Public Chat", "#c", "Private Chat",
                               "bob", "DCC Chat", "Files"}));
    fakes.time.advance(1);
    EXPECT_EQ(client->networkCount(), 1u);
    EXPECT_TRUE(client->connection().isLoggedIn());
    sentLines();
    type(*channel, "still here");
    EXPECT_EQ(sentLines(), (Strings{"PRIVMSG #c :still here"}));
    client->closeNetwork(kFirstNetwork);  // the first network stays for the whole run
    EXPECT_EQ(client->networkCount(), 1u);
}

// One port 113 serves both logins: each server's query, naming its connection by the ports,
// is answered where that network's raw lines show, and the port closes once both are answered.
TEST_F(TwoNetworksTest, TheIdentPortAnswersTheServerOfEachNetwork) {
    client->settings().user.identd = "alpha";
    RawConsole& firstRaw = client->rawConsole();
    RawConsole& otherRaw = otherNetwork->rawConsole();
    firstRaw.setShowRawData(true);
    otherRaw.setShowRawData(true);
    const auto ask = [this](const FakeStreamSocket& asking) {
        FakeListener* ident = fakes.sockets.lastListener();
        if (!ident || !ident->isListening()) return std::string("no listener");
        ident->acceptPeer("192.0.2.7", 40113);
        const std::size_t peer = fakes.sockets.streamCount() - 1;
        fakes.sockets.stream(peer)->feed(std::to_string(asking.localPort()) + " , " +
                                         std::to_string(asking.peerPort()) + "\r\n");
        return fakes.sockets.writtenBy(peer);
    };
    const auto lastTwo = [](const RawConsole& raw) {
        const auto& view = raw.view();
        return view.size() < 2 ? Strings{} : Strings{view[view.size() - 2].text, view.back().text};
    };
    const std::string otherPorts = "50000 , 7000";
    const std::string firstPorts = "50000 , 6667";
    ASSERT_EQ(other->peerPort(), 7000);
    ASSERT_EQ(server->peerPort(), 6667);

    // The second network's server asks first; the first network still waits.
    EXPECT_EQ(ask(*other), otherPorts + ": USERID : UNIX : alpha\r\n");
    EXPECT_EQ(lastTwo(otherRaw), (Strings{otherPorts, otherPorts + ": USERID : UNIX : alpha"}));
    EXPECT_TRUE(firstRaw.view().empty()) << "none of it on the first network";
    EXPECT_EQ(ask(*server), firstPorts + ": USERID : UNIX : alpha\r\n");
    EXPECT_EQ(lastTwo(firstRaw), (Strings{firstPorts, firstPorts + ": USERID : UNIX : alpha"}));
    EXPECT_EQ(ask(*server), "no listener") << "both logins have their answer";
}

TEST_F(TwoNetworksTest, ServerAndConnectTellHowToWriteAnAddress) {
    Tpickeritem& serverMessages = *client->conversations().serverMessages();
    type(serverMessages, "/connect bad host");
    EXPECT_EQ(lastLine(serverMessages),
              "-- Usage: /connect host[:port]  (a port written +6697 uses TLS)");
    EXPECT_EQ(client->networkCount(), 2u);
}

// Each network watches the notify list for itself: it asks about the entries that concern it,
// marks its own answers, tells of them in its own "Server Msgs." naming the network, asks for
// an arrival's details there, and forgets only its own marks when it goes down.
TEST_F(TwoNetworksTest, EachNetworkWatchesTheNotifyListForItself) {
    ASSERT_NE(otherChannel, nullptr);
    NotifyList& notify = client->notifyList();
    notify.append("bob");
    notify.append("carol@OtherNet");
    notify.append("dave@irc.example.net");
    const auto online = [&] {
        Strings marks;
        for (const NotifyRow& row : notify.rows())
            if (row.online()) marks.push_back(row.nick);
        return marks;
    };
    const auto said = [](const Tpickeritem& serverMessages) {
        Strings out;
        for (std::string line : styledLines(serverMessages)) {
            line = line.substr(line.find(':') + 1);
            if (line.find(" IRC.") != std::string::npos) out.push_back(line);
        }
        return out;
    };
    const auto whois = [](const Strings& lines) {
        Strings out;
        for (const std::string& line : lines)
            if (line.starts_with("WHOIS")) out.push_back(line);
        return out;
    };
    Tpickeritem& homeMessages = *client->conversations().serverMessages();
    Tpickeritem& otherMessages = *otherNetwork->conversations().serverMessages();
    sentLines();
    linesOf(other);

    fakes.time.advanceSeconds(120);
    EXPECT_EQ(sentLines(), Strings{"ISON bob dave"});
    EXPECT_EQ(linesOf(other), Strings{"ISON bob carol"});

    feedOther(":irc.other.net 303 alpha :bob carol dave");
    EXPECT_EQ(online(), (Strings{"bob", "carol"}));
    EXPECT_EQ(said(otherMessages),
              (Strings{"*** bob is on IRC. (OtherNet)", "*** carol is on IRC. (OtherNet)"}));
    EXPECT_TRUE(statusShows("carol is on IRC. (OtherNet)"));
    EXPECT_EQ(whois(linesOf(other)), (Strings{"WHOIS bob", "WHOIS carol"}));
    feed(":irc.example.net 303 alpha :dave");
    EXPECT_EQ(online(), (Strings{"bob", "carol", "dave"}));
    EXPECT_EQ(said(homeMessages), Strings{"*** dave is on IRC. (irc.example.net)"});
    EXPECT_EQ(whois(sentLines()), Strings{"WHOIS dave"});

    // bob leaves the second network; then it goes down and takes its marks along.
    feedOther(":irc.other.net 303 alpha :carol");
    EXPECT_EQ(said(otherMessages).back(), "*** bob has Left IRC. (OtherNet)");
    other->closeFromPeer();
    EXPECT_EQ(online(), Strings{"dave"});
    EXPECT_EQ(said(homeMessages).size(), 1u);
}

// An ignore entry naming a network silences the nick on that network only; one naming none
// holds on both.
TEST_F(TwoNetworksTest, AnIgnoreNamingOneNetworkSilencesTheNickThereOnly) {
    ASSERT_NE(otherChannel, nullptr);
    client->ignoreList().ignoreadd("mallory@OtherNet", "", 0);
    client->ignoreList().ignoreadd("eve", "", 0);
    feed(
        ":mallory!m@home PRIVMSG #c :hello from home\r\n"
        ":eve!e@home PRIVMSG #c :eve at home");
    feedOther(
        ":mallory!m@far PRIVMSG #C :hello from far\r\n"
        ":eve!e@far PRIVMSG #C :eve far away");
    EXPECT_EQ(lastLine(*channel), "<mallory> hello from home");
    EXPECT_EQ(otherChannel->chatview->words().size(), 0u) << lastLine(*otherChannel);
}

}  // namespace
}  // namespace nalvo::test
