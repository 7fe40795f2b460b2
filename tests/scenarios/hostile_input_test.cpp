/*
 * Feeds randomly mangled server lines and typed commands into a connected client and checks that
 * it stays connected and that everything it writes back is well formed. HostileInputTest wraps the
 * chat scenario with a seeded random source, a mutator that damages one line at a time, and a
 * checker that drains the fake server's written bytes after each step. The checker requires whole
 * CRLF-terminated lines of at most 510 bytes with no CR, LF or NUL inside. Across the run it also
 * counts the lines sent, so a run that never reached the answering handlers still fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "scenarios/chat_scenario.h"

namespace nalvo::test {
namespace {

// Lines of every kind the client handles, from users and from the server.
constexpr std::array<std::string_view, 44> kServerLines = {
    ":bob!b@h.example PRIVMSG #c :hello \x02there\x03"
    "4,12 red",
    ":bob!b@h.example PRIVMSG alpha :\x01VERSION\x01",
    ":bob!b@h.example PRIVMSG alpha :\x01PING 1234567890\x01",
    ":bob!b@h.example PRIVMSG alpha :\x01TIME\x01",
    ":bob!b@h.example PRIVMSG #c :\x01"
    "ACTION waves\x01",
    ":bob!b@h.example PRIVMSG #c :\x01SOUND ding.wav\x01",
    ":bob!b@h.example PRIVMSG alpha :\x01"
    "DCC CHAT chat 3221225991 1060\x01",
    ":bob!b@h.example PRIVMSG alpha :\x01"
    "DCC SEND \"a b.txt\" 3221225991 1061 4096\x01",
    ":bob!b@h.example PRIVMSG alpha :\x01"
    "DCC RESUME file.txt 1061 100\x01",
    ":bob!b@h.example PRIVMSG #c :!alpha ding.wav",
    ":bob!b@h.example NOTICE alpha :\x01VERSION Other 1.0\x01",
    ":bob!b@h.example NOTICE alpha :\x01PING 1234567890\x01",
    ":bob!b@h.example NOTICE alpha :\x01TIME noon\x01",
    ":bob!b@h.example NOTICE #c :notice to all",
    ":carol!c@h.example JOIN :#c",
    ":bob!b@h.example PART #c :bye",
    ":carol!c@h.example QUIT :gone",
    ":bob!b@h.example NICK :bobby",
    ":bobby!b@h.example NICK :bob",
    ":bob!b@h.example MODE #c +ovlk-bm carol carol 10 key *!*@x",
    ":bob!b@h.example MODE alpha +i",
    ":bob!b@h.example KICK #c carol :out",
    ":bob!b@h.example TOPIC #c :new \x1ftopic",
    ":bob!b@h.example INVITE alpha :#d",
    ":irc.example.net 353 alpha = #c :@bob +carol alpha ~dan &eve %fay",
    ":irc.example.net 366 alpha #c :End of NAMES list",
    ":irc.example.net 311 alpha bob b h.example * :Bob Real",
    ":irc.example.net 312 alpha bob irc.example.net :Example server",
    ":irc.example.net 313 alpha bob :is an IRC operator",
    ":irc.example.net 317 alpha bob 10 1700000000 :seconds idle",
    ":irc.example.net 319 alpha bob :@#c +#d",
    ":irc.example.net 318 alpha bob :End of WHOIS",
    ":irc.example.net 302 alpha :bob=+b@h.example carol*=-c@192.0.2.9",
    ":irc.example.net 367 alpha #c *!*@bad.example setter 1700000000",
    ":irc.example.net 368 alpha #c :End of ban list",
    ":irc.example.net 321 alpha Channel :Users Name",
    ":irc.example.net 322 alpha #c 5 :[+nt] a topic",
    ":irc.example.net 323 alpha :End of LIST",
    ":irc.example.net 324 alpha #c +tnlk 5 key",
    ":irc.example.net 332 alpha #c :topic \x16text",
    ":irc.example.net 433 alpha beta :Nickname is already in use",
    ":irc.example.net 401 alpha nobody :No such nick",
    "PING :irc.example.net",
    ":irc.example.net PING irc.example.net",
};

// Bytes that mean something to some parser: separators, codes, CTCP, digits, high bytes.
constexpr std::string_view kNoise = " :!@#\x01\x02\x03\x0f\x16\x1f,+-*0123456789\xff\xc3\xa9=\"%&~";

// The fixture adds a fixed-seed generator, a line mutator, a write checker and a request helper to
// the chat scenario. Its write count is shared by every call of expectSaneWrites in one test.
class HostileInputTest : public ChatScenario {
  protected:
    /// Every line the client sent so far must be one protocol line: short enough, no line
    /// breaks or NUL inside.
    void expectSaneWrites() {
        const std::string written = server->takeWritten();
        // Each '\n' marks one terminated line, so this running total is what the tests' final
        // EXPECT_GT checks.
        m_writtenLines +=
            static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
        std::size_t start = 0;
        // Walks the CRLF-terminated lines one by one: start moves past the two terminator bytes
        // each time, so after the loop it points at the first byte not followed by a CRLF.
        for (std::size_t end; (end = written.find("\r\n", start)) != std::string::npos;
             start = end + 2) {
            const std::string_view line(written.data() + start, end - start);
            // 510 is the 512-byte IRC line limit less its CRLF.
            ASSERT_LE(line.size(), 510u) << line;
            // The explicit length 3 keeps the NUL in the set; built from a plain char literal, the
            // view would stop at the NUL and never look for it.
            ASSERT_EQ(line.find_first_of(std::string_view("\r\n\0", 3)), std::string_view::npos)
                << line;
        }
        // If the last bytes lack a CRLF, start stops short of the end, and those bytes are
        // printed.
        ASSERT_EQ(start, written.size()) << "unterminated line: " << written.substr(start);
    }

    // Applies one to four random edits in turn to the line. Each edit picks a position in [0,
    // size] of the line as it stands then, so a cut followed by an insert can put the insert at
    // the new end.
    std::string mutate(std::string line) {
        std::uniform_int_distribution<int> what(0, 5);
        std::uniform_int_distribution<std::size_t> count(1, 4);
        for (std::size_t n = count(m_random); n > 0; --n) {
            // Rebuilt every round because an earlier edit may have changed the length. A position
            // equal to the size means "at the end".
            std::uniform_int_distribution<std::size_t> at(0, line.size());
            const std::size_t position = at(m_random);
            switch (what(m_random)) {
                case 0:  // cut short
                    // Cutting at the end changes nothing. Cutting at 0 leaves an empty line.
                    line.resize(position);
                    break;
                case 1:  // a byte that means something
                    line.insert(line.begin() + static_cast<std::ptrdiff_t>(position),
                                kNoise[m_random() % kNoise.size()]);
                    break;
                case 2:  // a byte gone
                    // At the end there is no byte to erase, so this edit then does nothing.
                    if (position < line.size())
                        line.erase(line.begin() + static_cast<std::ptrdiff_t>(position));
                    break;
                case 3:  // a number far too big, or negative
                    line.insert(position, m_random() % 2 ? "99999999999999999999" : "-1");
                    break;
                case 4:  // a word repeated
                    // Copies up to 11 bytes starting at the position. At the end the copy is
                    // empty, so nothing is inserted.
                    line.insert(position, line.substr(position, m_random() % 12));
                    break;
                default:  // blanks where one was expected
                    line.insert(position, m_random() % 2 ? "  " : " ");
                    break;
            }
        }
        return line;
    }

    // Puts one of six kinds of pending request in place, chosen by round % 6, so that replies
    // among the mangled numerics can be matched against them. The channel record is passed on
    // exactly as findchannel returns it.
    void askSomething(int round) {
        Tpickeritem* where = client->conversations().findchannel("#c");
        PendingRequests& requests = client->requests();
        switch (round % 6) {
            case 0:
                requests.requestwhois("bob", RequestPurpose::Display, where);
                break;
            case 1:
                requests.requestversion("bob", RequestPurpose::Display, where);
                break;
            case 2:
                requests.requestping("bob", RequestPurpose::Display, where);
                break;
            case 3:
                requests.requestuserhost("carol", RequestPurpose::Display, where);
                break;
            case 4:
                requests.requestbanlist("#c", where);
                break;
            default:
                requests.requestwhois("bob", RequestPurpose::Kickban, where);
                break;
        }
    }

    // With a fixed seed every run draws the same lines and edits, so a failure repeats on the next
    // run.
    std::mt19937 m_random{20261212};
    std::size_t m_writtenLines = 0;
};

TEST_F(HostileInputTest, MangledServerLinesAreHandledSafely) {
    // Turns on VERSION answers and sets the DCC chat inbound action, so mangled CTCP and DCC lines
    // reach code that writes back.
    client->settings().messages.answerVersion = true;
    client->settings().messages.version = "NalvoIRC";
    client->settings().dcc.chatInboundAction = 1;
    for (int i = 0; i < 20000; ++i) {
        // Requests go out every 250 lines, at rounds 0 to 79, which cycles through the six kinds
        // about 13 times.
        if (i % 250 == 0) askSomething(i / 250);
        // Rejoins #c every 1000 lines, because a mangled KICK, PART or QUIT may have removed the
        // user.
        if (i % 1000 == 0) feed(":alpha!al@home JOIN :#c");  // back in after any kick
        const std::string_view original = kServerLines[m_random() % kServerLines.size()];
        feed(mutate(std::string(original)));
        ASSERT_TRUE(client->connection().isConnected()) << "line " << i;
        expectSaneWrites();
        // An ASSERT failing inside expectSaneWrites returns only from that helper. This check
        // stops the loop too.
        if (HasFatalFailure()) return;
    }
    // More than 500 written lines shows that mangled lines still got answers such as PONGs and
    // CTCP replies.
    EXPECT_GT(m_writtenLines, 500u);  // the lines reached the handlers that answer
}

// Lines whose prefix is a server name, or a nick that is empty or starts with ':', must open no
// conversation and send no answer, even when their text looks like a user's CTCP request.
TEST_F(HostileInputTest, LinesWithoutAProperSenderAreNoUsersMessages) {
    const std::size_t conversations = client->conversations().count();
    // Another server of the network speaks in its own name; the "!" is in its text.
    feed(":hub.example.net 332 alpha #c :bob!b@h.example PRIVMSG alpha :\x01PING 1\x01");
    feed(":hub.example.net NOTICE alpha :carol!c@h.example PRIVMSG alpha :hello");
    // A nick that could not stand as the target of an answer.
    feed("::bob!b@h.example PRIVMSG alpha :\x01PING 1\x01");
    feed(":!b@h.example PRIVMSG alpha :hello");
    EXPECT_EQ(client->conversations().count(), conversations);
    EXPECT_EQ(server->takeWritten(), "");
}

TEST_F(HostileInputTest, MangledCommandsAndAliasesEndAndSendWholeLines) {
    // The aliases call themselves (/loop), leave a bracket open (/ask) or build the command name
    // from an argument (/two), so expansion must end and still emit whole lines.
    client->aliases().add("/loop /me spins  /loop $1 $1$1");
    client->aliases().add("/ask /msg [box$1] $2 [box  /ask [box]");
    client->aliases().add("/two /$1 $2 $3  /$3 $2 $1");
    constexpr std::array<std::string_view, 16> kCommands = {
        "/join #x",        "/msg bob hello", "/me waves",           "/kick bob go",
        "/mode #c +o bob", "/topic new",     "/notice bob hi",      "/ctcp bob VERSION",
        "/names #y",       "/whois bob",     "/raw PRIVMSG bob :x", "/omsg ops",
        "/loop x",         "/ask a b",       "/two msg bob hi",     "/greet bob"};
    for (int i = 0; i < 3000; ++i) {
        Tpickeritem* where = client->conversations().findchannel("#c");
        // A mangled command may have left the user outside #c. Then the user rejoins, and what
        // that join wrote is dropped.
        if (!where) {
            feed(":alpha!al@home JOIN :#c");
            server->takeWritten();
            where = client->conversations().findchannel("#c");
        }
        const std::string line = mutate(std::string(kCommands[m_random() % kCommands.size()]));
        // A cut that leaves an empty line is typed as "/" instead, so each round sends some
        // command.
        client->typed().sendtyped(*where, where->classCode, line.empty() ? "/" : line);
        expectSaneWrites();
        if (HasFatalFailure()) return;
    }
    // More than 3000 lines from 3000 commands means most commands ran, and some alias expansions
    // sent several lines.
    EXPECT_GT(m_writtenLines, 3000u);  // the commands ran
}

}  // namespace
}  // namespace nalvo::test
