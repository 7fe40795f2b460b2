#include <gtest/gtest.h>

#include <algorithm>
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

// DCC is set up through the first network: an offer on another is told of and left
// unanswered, so that nothing meant for its sender goes out to a namesake on the first.
TEST_F(TwoNetworksTest, ADccOfferOnTheSecondNetworkIsToldOfAndAnsweredNowhere) {
    sentLines();
    linesOf(other);
    const std::size_t rowsBefore = client->conversations().count();
    feedOther(
        ":bob!b@far PRIVMSG alpha :\x01"
        "DCC CHAT chat 3325256705 5000\x01\r\n"
        ":bob!b@far PRIVMSG alpha :\x01"
        "DCC SEND notes.txt 3325256705 5001 12\x01");
    EXPECT_EQ(lastLine(*otherNetwork->conversations().serverMessages()),
              "*** Not taken: bob's file offer (DCC and the file server work on the first "
              "network only)");
    EXPECT_EQ(client->conversations().count(), rowsBefore) << "no DCC chat opened";
    EXPECT_TRUE(client->transfers().receivingRows().rows().empty());
    EXPECT_TRUE(sentLines().empty());
    EXPECT_TRUE(linesOf(other).empty());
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
