#include "core/net/cap_negotiation.h"
#include "scenarios/connection_fixture.h"

namespace nalvo::test {
namespace {

using Lines = std::vector<std::string>;

class CapNegotiationTest : public ConnectionTest {
  protected:
    /// Connects to a server with this SASL login (none by default) and takes the login lines.
    FakeStreamSocket& connectWith(const SaslAccount& sasl = {}) {
        ServerRecord record;
        record.address = "irc.example.net";
        record.ports = "6667";
        record.sasl = sasl;
        connection.ConnectToSelectedServer(record, "Net - Hub");
        lookup.resolve("irc.example.net", "192.0.2.7");
        FakeStreamSocket& server = *sockets.lastStream();
        server.acceptConnection();
        login = sent(server);
        return server;
    }
    static SaslAccount plain(bool abortOnFailure = false) {
        return {"PLAIN", "alpha", "secret", abortOnFailure};
    }
    bool enabled(std::string_view cap) const { return connection.capabilities().enabled(cap); }

    Lines login;
};

TEST_F(CapNegotiationTest, AsksForCapsFirstAndRequestsWhatAMultiLineListOffers) {
    FakeStreamSocket& server = connectWith();
    EXPECT_EQ(login, (Lines{"CAP LS 302", "NICK alpha", "USER al empty empty :Al Pha"}));

    server.feed(":irc.example.net CAP * LS * :multi-prefix sasl=PLAIN,EXTERNAL away-notify\r\n");
    EXPECT_TRUE(sent(server).empty());  // more of the list follows
    server.feed(":irc.example.net CAP * LS :server-time draft/foo echo-message batch\r\n");
    EXPECT_EQ(sent(server),
              (Lines{"CAP REQ :multi-prefix away-notify server-time echo-message batch"}));
    server.feed(
        ":irc.example.net CAP * ACK :multi-prefix away-notify server-time echo-message "
        "batch\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    EXPECT_TRUE(enabled("echo-message"));
    EXPECT_FALSE(enabled("sasl"));
    EXPECT_TRUE(connection.echoesMessages());

    server.feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
    EXPECT_TRUE(connection.isLoggedIn());
    sent(server);

    // Later offers and withdrawals (cap-notify) change the set without another END.
    server.feed(":irc.example.net CAP alpha NEW :chghost unknown-cap\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :chghost"}));
    server.feed(":irc.example.net CAP alpha ACK :chghost\r\n");
    server.feed(":irc.example.net CAP alpha DEL :echo-message\r\n");
    EXPECT_TRUE(sent(server).empty());
    EXPECT_TRUE(enabled("chghost"));
    EXPECT_FALSE(connection.echoesMessages());
    // No CAP line reached the rest of the client.
    for (const std::string& call : peers.calls)
        EXPECT_EQ(call.find("CAP"), std::string::npos) << call;
}

TEST_F(CapNegotiationTest, ARefusedRequestEnablesNothingAndEndsTheNegotiation) {
    FakeStreamSocket& server = connectWith();
    server.feed(":irc.example.net CAP * LS :echo-message server-time\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :echo-message server-time"}));
    server.feed(":irc.example.net CAP * NAK :echo-message server-time\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    EXPECT_FALSE(enabled("echo-message"));
    EXPECT_FALSE(enabled("server-time"));
}

TEST_F(CapNegotiationTest, AServerOfferingNothingWantedGetsEndAtOnce) {
    FakeStreamSocket& server = connectWith();
    server.feed(":irc.example.net CAP * LS :draft/x tls\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
}

TEST_F(CapNegotiationTest, AServerWithoutCapLogsInAsBefore) {
    // One that says it knows no CAP, and one that says nothing at all about it.
    for (const bool answers421 : {true, false}) {
        FakeStreamSocket& server = connectWith();
        if (answers421) server.feed(":irc.example.net 421 * CAP :Unknown command\r\n");
        server.feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End\r\n");
        EXPECT_TRUE(connection.isLoggedIn());
        EXPECT_EQ(status.current(), "Ready.");
        EXPECT_EQ(sent(server), (Lines{"MODE alpha -i", "AWAY"}));
        time.advanceSeconds(CapNegotiation::kAnswerSeconds + 1);
        EXPECT_TRUE(sent(server).empty()) << "no CAP END to a server that registered us";
        connection.Disconnect();
    }
}

TEST_F(CapNegotiationTest, AServerThatHoldsTheRegistrationButNeverAnswersGetsEnd) {
    FakeStreamSocket& server = connectWith();
    time.advanceSeconds(CapNegotiation::kAnswerSeconds - 1);
    EXPECT_TRUE(sent(server).empty());
    time.advanceSeconds(1);
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    time.advanceSeconds(CapNegotiation::kAnswerSeconds + 1);
    EXPECT_TRUE(sent(server).empty());
    // A list that stops half-way is not waited for either.
    FakeStreamSocket& other = (connection.Disconnect(), connectWith());
    other.feed(":irc.example.net CAP * LS * :echo-message\r\n");
    time.advanceSeconds(CapNegotiation::kAnswerSeconds);
    EXPECT_EQ(sent(other), (Lines{"CAP END"}));
}

TEST_F(CapNegotiationTest, AnEndlessListIsReadForItsTimeFromTheFirstLineOnly) {
    FakeStreamSocket& server = connectWith();
    time.advanceSeconds(2);
    server.feed(":s CAP * LS * :multi-prefix\r\n");
    // A line every second would hold the registration for ever if each gave more time.
    for (int second = 1; second < CapNegotiation::kAnswerSeconds; ++second) {
        time.advanceSeconds(1);
        server.feed(":s CAP * LS * :draft/more" + std::to_string(second) + "\r\n");
    }
    EXPECT_TRUE(sent(server).empty());
    time.advanceSeconds(1);
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
}

TEST_F(CapNegotiationTest, AnEndlessListIsReadForABoundedNumberOfLinesAndNames) {
    // Lines: the list is taken as ended at the last one kept, and what it offered is asked for.
    FakeStreamSocket& server = connectWith();
    for (std::size_t line = 1; line < CapNegotiation::kMaxListLines; ++line)
        server.feed(":s CAP * LS * :away-notify draft/a draft/b draft/c draft/d\r\n");
    EXPECT_TRUE(sent(server).empty());
    server.feed(":s CAP * LS * :away-notify draft/e\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :away-notify"}));
    server.feed(":s CAP * LS * :echo-message\r\n:s CAP * LS :batch\r\n");
    EXPECT_TRUE(sent(server).empty()) << "what follows the bound is not read";
    server.feed(":s CAP * ACK :away-notify\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    connection.Disconnect();

    // Names: past the bound within one line the rest is not read either.
    FakeStreamSocket& other = connectWith();
    std::string names;
    for (std::size_t name = 0; name < CapNegotiation::kMaxListedCaps; ++name)
        names += "x" + std::to_string(name) + " ";
    other.feed(":s CAP * LS * :" + names + "echo-message\r\n");
    EXPECT_EQ(sent(other), (Lines{"CAP END"}));
}

TEST_F(CapNegotiationTest, OnlyWhatTheClientAskedForIsEnabledAndARefusalIsFinal) {
    using Caps = std::set<std::string, std::less<>>;
    struct Case {
        const char* what;
        Lines replies;  // each after ":s CAP * "
        Lines sent;
        Caps enabled;
    };
    const Case cases[] = {
        {"an ACK before the list",
         {"ACK :echo-message", "LS :echo-message"},
         {"CAP REQ :echo-message"},
         {}},
        {"an ACK of more than was asked",
         {"LS :server-time", "ACK :server-time echo-message"},
         {"CAP REQ :server-time", "CAP END"},
         {"server-time"}},
        {"an ACK naming nothing asked answers nothing",
         {"LS :server-time", "ACK :echo-message", "ACK :server-time"},
         {"CAP REQ :server-time", "CAP END"},
         {"server-time"}},
        {"an ACK of a removal no one asked for",
         {"LS :server-time", "ACK :server-time", "ACK :-server-time"},
         {"CAP REQ :server-time", "CAP END"},
         {"server-time"}},
        {"a NAK of something not asked",
         {"LS :server-time", "NAK :echo-message"},
         {"CAP REQ :server-time"},
         {}},
        {"a refused capability offered anew",
         {"LS :echo-message", "NAK :echo-message", "NEW :echo-message", "NAK :echo-message",
          "NEW :echo-message batch"},
         {"CAP REQ :echo-message", "CAP END", "CAP REQ :batch"},
         {}},
        {"a capability offered again while asked for",
         {"LS :server-time", "NEW :server-time"},
         {"CAP REQ :server-time"},
         {}},
        {"a withdrawn capability offered anew",
         {"LS :server-time", "ACK :server-time", "DEL :server-time", "NEW :server-time"},
         {"CAP REQ :server-time", "CAP END", "CAP REQ :server-time"},
         {}},
    };
    for (const Case& c : cases) {
        FakeStreamSocket& server = connectWith();
        for (const std::string& reply : c.replies)
            server.feed(":s CAP * " + reply + "\r\n");
        EXPECT_EQ(sent(server), c.sent) << c.what;
        EXPECT_EQ(connection.capabilities().enabledCaps(), c.enabled) << c.what;
        connection.Disconnect();
    }
}

TEST_F(CapNegotiationTest, SaslPlainLogsInBeforeTheEndAndHidesThePayload) {
    raw.setShowRawData(true);
    FakeStreamSocket& server = connectWith(plain());
    server.feed(":irc.example.net CAP * LS :sasl=PLAIN,SCRAM-SHA-256 echo-message\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :sasl echo-message"}));
    server.feed(":irc.example.net CAP * ACK :sasl echo-message\r\n");
    EXPECT_EQ(sent(server), (Lines{"AUTHENTICATE PLAIN"}));
    server.feed("AUTHENTICATE +\r\n");
    EXPECT_EQ(sent(server), (Lines{"AUTHENTICATE YWxwaGEAYWxwaGEAc2VjcmV0"}));
    server.feed(
        ":irc.example.net 900 alpha alpha!al@h alpha :You are now logged in as alpha\r\n"
        ":irc.example.net 903 alpha :SASL authentication successful\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    EXPECT_TRUE(statusShows("SASL login succeeded."));

    Lines shown;
    for (const RawViewLine& line : raw.view())
        if (line.sent) shown.push_back(line.text);
    EXPECT_EQ(shown, (Lines{"CAP LS 302", "NICK alpha", "USER al empty empty :Al Pha",
                            "CAP REQ :sasl echo-message", "AUTHENTICATE PLAIN", "AUTHENTICATE ****",
                            "CAP END"}));
}

TEST_F(CapNegotiationTest, SaslFailuresSayWhyAndGoOnOrEndAsTheServerIsSet) {
    struct Case {
        Lines replies;
        std::string status;
    };
    const Case cases[] = {
        {{":s 904 alpha :SASL authentication failed"},
         "SASL login failed: the server refused the account or password."},
        {{":s 905 alpha :SASL message too long"},
         "SASL login failed: the login message was too long."},
        {{":s 906 alpha :SASL authentication aborted"}, "SASL login aborted."},
        {{":s 908 alpha EXTERNAL :are available SASL mechanisms",
          ":s 904 alpha :SASL authentication failed"},
         "SASL login failed: the server does not offer PLAIN (it offers EXTERNAL)."},
        {{":s 902 alpha :You must use a nick assigned to you"},
         "SASL login failed: the account is locked or held."},
        {{"AUTHENTICATE !!!!", ":s 906 alpha :SASL authentication aborted"},
         "SASL login failed: the server's challenge is not Base64."},
    };
    for (const bool abort : {false, true}) {
        for (const Case& c : cases) {
            FakeStreamSocket& server = connectWith(plain(abort));
            const std::size_t stream = sockets.streamCount() - 1;
            std::string replies = ":s CAP * LS :sasl\r\n:s CAP * ACK :sasl\r\n";
            for (const std::string& reply : c.replies)
                replies += reply + "\r\n";
            server.feed(replies);
            EXPECT_TRUE(statusShows(c.status)) << c.status;
            // An aborted connection has let go of its socket: read what it had sent.
            const Lines after = sentBy(stream);
            if (abort) {
                EXPECT_EQ(connection.state(), ConnectionState::Idle) << c.status;
                ASSERT_FALSE(after.empty());
                EXPECT_EQ(after.back(), "QUIT");
                EXPECT_TRUE(
                    statusShows("SASL failed and this server is set to end the connection then."));
            } else {
                ASSERT_FALSE(after.empty()) << c.status;
                EXPECT_EQ(after.back(), "CAP END") << c.status;
                EXPECT_TRUE(connection.isConnected());
                connection.Disconnect();
            }
            status.clear();
        }
    }
}

TEST_F(CapNegotiationTest, SaslThatTheServerCannotDoIsReportedWithoutAnExchange) {
    // No sasl at all; sasl without the chosen mechanism; a server that stops answering.
    FakeStreamSocket& server = connectWith(plain());
    server.feed(":s CAP * LS :echo-message\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :echo-message"}));
    server.feed(":s CAP * ACK :echo-message\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP END"}));
    EXPECT_TRUE(statusShows("SASL login failed: the server does not offer SASL."));
    connection.Disconnect();

    FakeStreamSocket& second = connectWith(plain());
    second.feed(":s CAP * LS :sasl=EXTERNAL,SCRAM-SHA-256\r\n");
    EXPECT_EQ(sent(second), (Lines{"CAP END"}));
    EXPECT_TRUE(statusShows(
        "SASL login failed: the server does not offer PLAIN (it offers EXTERNAL,SCRAM-SHA-256)."));
    connection.Disconnect();

    FakeStreamSocket& third = connectWith(plain());
    third.feed(":s CAP * LS :sasl\r\n:s CAP * ACK :sasl\r\n");
    EXPECT_EQ(sent(third), (Lines{"CAP REQ :sasl", "AUTHENTICATE PLAIN"}));
    time.advanceSeconds(CapNegotiation::kAnswerSeconds);
    EXPECT_EQ(sent(third), (Lines{"AUTHENTICATE *", "CAP END"}));
    EXPECT_TRUE(statusShows("SASL login failed: the server did not answer."));
}

TEST_F(CapNegotiationTest, ExternalSendsAnEmptyIdentityForTheCertificateToName) {
    FakeStreamSocket& server = connectWith({"EXTERNAL", "", "", false});
    server.feed(":s CAP * LS :sasl=EXTERNAL\r\n:s CAP * ACK :sasl\r\n");
    EXPECT_EQ(sent(server), (Lines{"CAP REQ :sasl", "AUTHENTICATE EXTERNAL"}));
    server.feed("AUTHENTICATE +\r\n:s 903 alpha :SASL authentication successful\r\n");
    EXPECT_EQ(sent(server), (Lines{"AUTHENTICATE +", "CAP END"}));
}

TEST_F(CapNegotiationTest, LongPayloadsTravelInPiecesOf400) {
    const std::string password(400, 'p');
    FakeStreamSocket& server = connectWith({"PLAIN", "alpha", password, false});
    server.feed(":s CAP * LS :sasl\r\n:s CAP * ACK :sasl\r\nAUTHENTICATE +\r\n");
    const Lines lines = sent(server);
    ASSERT_EQ(lines.size(), 4u);  // REQ, PLAIN, then 552 characters in two pieces
    EXPECT_EQ(lines[2].size(), std::string("AUTHENTICATE ").size() + 400);
    EXPECT_EQ(lines[3].size(), std::string("AUTHENTICATE ").size() + 152);
}

}  // namespace
}  // namespace nalvo::test
