#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/net/irc_message.h"

namespace nalvo {
namespace {

using namespace std::string_literals;
using Tags = std::vector<std::pair<std::string, std::string>>;
using Params = std::vector<std::string>;

struct SplitCase {
    std::string line;
    Tags tags;
    std::string source;
    std::string command;
    Params params;
    bool trailing = false;
};

// Each line as the message grammar splits it: tags with their escapes undone, the source
// without its colon, the command, the parameters with the trailing one marked.
TEST(IrcMessage, SplitsLinesTheWayTheGrammarSays) {
    const SplitCase cases[] = {
        // Commands and parameters.
        {"PING", {}, "", "PING", {}},
        {"foo bar baz asdf", {}, "", "FOO", {"bar", "baz", "asdf"}},
        {"AUTHENTICATE +", {}, "", "AUTHENTICATE", {"+"}},
        {"foo b:ar ba:z", {}, "", "FOO", {"b:ar", "ba:z"}},
        {"", {}, "", "", {}},
        {":only", {}, "only", "", {}},
        // Trailing parameters: empty, colon-led, holding blanks.
        {"foo bar baz :", {}, "", "FOO", {"bar", "baz", ""}, true},
        {"foo :", {}, "", "FOO", {""}, true},
        {"foo bar baz ::asdf", {}, "", "FOO", {"bar", "baz", ":asdf"}, true},
        {"foo bar :baz:quux", {}, "", "FOO", {"bar", "baz:quux"}, true},
        {"foo bar baz :asdf quux", {}, "", "FOO", {"bar", "baz", "asdf quux"}, true},
        {"foo bar :  two  blanks  ", {}, "", "FOO", {"bar", "  two  blanks  "}, true},
        {"foo bar :one :two", {}, "", "FOO", {"bar", "one :two"}, true},
        // Blanks in a row count as one; a blank at the end adds no parameter.
        {"foo   bar   baz   :asdf  quux", {}, "", "FOO", {"bar", "baz", "asdf  quux"}, true},
        {":src   JOIN    #chan", {}, "src", "JOIN", {"#chan"}},
        {"X  a   :", {}, "", "X", {"a", ""}, true},
        {"foo bar ", {}, "", "FOO", {"bar"}},
        {"   PING x", {}, "", "PING", {"x"}},
        // Sources, with and without "!" and "@".
        {":coolguy foo bar baz asdf", {}, "coolguy", "FOO", {"bar", "baz", "asdf"}},
        {":coolguy!ag@127.0.0.1 PRIVMSG #chan :hi there",
         {},
         "coolguy!ag@127.0.0.1",
         "PRIVMSG",
         {"#chan", "hi there"},
         true},
        {":nick!user JOIN #c", {}, "nick!user", "JOIN", {"#c"}},
        {":user@host NOTICE x :y", {}, "user@host", "NOTICE", {"x", "y"}, true},
        {":irc.example.net CAP * LS * :multi-prefix sasl=PLAIN",
         {},
         "irc.example.net",
         "CAP",
         {"*", "LS", "*", "multi-prefix sasl=PLAIN"},
         true},
        // More than fifteen parameters are all kept.
        {"CMD 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 :the seventeenth",
         {},
         "",
         "CMD",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
          "the seventeenth"},
         true},
        // Tags, their escapes, and tags without a value.
        {"@a=b;c=32;k;rt=ql7 foo",
         {{"a", "b"}, {"c", "32"}, {"k", ""}, {"rt", "ql7"}},
         "",
         "FOO",
         {}},
        {"@time=2026-12-13T10:00:00.000Z :s 001 alpha :Hi",
         {{"time", "2026-12-13T10:00:00.000Z"}},
         "s",
         "001",
         {"alpha", "Hi"},
         true},
        {"@a=1;+draft/x;b= :s PING", {{"a", "1"}, {"+draft/x", ""}, {"b", ""}}, "s", "PING", {}},
        {"@k=semi\\:space\\sback\\\\cr\\rlf\\nodd\\q;z=trail\\ :s X",
         {{"k", "semi;space back\\cr\rlf\nodd"s + "q"}, {"z", "trail"}},
         "s",
         "X",
         {}},
        {"@a=\\\\\\\\;b=\\s\\s :s X", {{"a", "\\\\"}, {"b", "  "}}, "s", "X", {}},
        {"@;;=v;k :s X", {{"k", ""}}, "s", "X", {}},
        {"@x=1    :s X", {{"x", "1"}}, "s", "X", {}},
        {"@only=tags", {{"only", "tags"}}, "", "", {}},
        {"@", {}, "", "", {}},
        {"@c;h=;a=b :quux ab cd", {{"c", ""}, {"h", ""}, {"a", "b"}}, "quux", "AB", {"cd"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        const IrcMessage message = parseIrcMessage(c.line);
        Tags tags;
        for (const MessageTag& tag : message.tags)
            tags.emplace_back(tag.key, tag.value);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(message.source, c.source);
        EXPECT_EQ(message.command, c.command);
        EXPECT_EQ(message.params, c.params);
        EXPECT_EQ(message.trailing, c.trailing);
        ASSERT_EQ(message.starts.size(), message.params.size());
    }
    const IrcMessage twice = parseIrcMessage("@a=1;a=2 :s X");
    EXPECT_EQ(*twice.tag("a"), "2");  // the last value holds
    EXPECT_EQ(twice.tag("b"), nullptr);
    EXPECT_EQ(twice.line, ":s X");
    EXPECT_EQ(parseIrcMessage("@x=1    :s X").line, ":s X");
    EXPECT_EQ(parseIrcMessage("X").param(3), "");
}

// The source names a user by its nick, user and host; a bare name is a nick unless it could
// be a server's, and a nick nobody could be answered at is no user at all.
TEST(IrcMessage, SourceNamesAUserByNickUserAndHost) {
    const IrcMessage full = parseIrcMessage(":Alpha!~Al@Host.Example PRIVMSG #Chan :hello there");
    EXPECT_TRUE(full.fromUser());
    EXPECT_TRUE(full.hasUserAddress());
    EXPECT_EQ(full.nick, "Alpha");
    EXPECT_EQ(full.user, "~Al");
    EXPECT_EQ(full.host, "Host.Example");
    EXPECT_EQ(full.nickLower(), "alpha");
    EXPECT_EQ(full.userHost(), "~al@host.example");

    for (const char* line : {":nick PRIVMSG #c :hi", ":nick MODE nick :+i", ":nick QUIT :gone"}) {
        const IrcMessage bare = parseIrcMessage(line);
        EXPECT_TRUE(bare.fromUser()) << line;
        EXPECT_FALSE(bare.hasUserAddress()) << line;
        EXPECT_EQ(bare.nick, "nick");
        EXPECT_EQ(bare.userHost(), "");
    }
    const IrcMessage noHost = parseIrcMessage(":nick!user JOIN #c");
    EXPECT_EQ(noHost.user, "user");
    EXPECT_EQ(noHost.host, "");
    EXPECT_EQ(noHost.userHost(), "user");

    for (const char* line :
         {"", ":irc.example.net NOTICE alpha :x", ":u@host PRIVMSG alpha :x",
          ":hub.example.net 332 alpha #c :bob!b@h PRIVMSG alpha :x", "::bo!b@h PRIVMSG alpha :x",
          ":!b@h PRIVMSG alpha :x", "bob!b@h PRIVMSG alpha :x"}) {
        const IrcMessage other = parseIrcMessage(line);
        EXPECT_FALSE(other.fromUser()) << line;
        EXPECT_EQ(other.nick + other.user + other.host, "") << line;
    }
    // Found by fuzzing: bytes before the colon or a NUL in the nick made a nick the client
    // then answered, sending its NOTICE to a target the NUL had cut.
    for (const std::string& line : {"\0\0:bob!b@h PRIVMSG alpha :\x01PING 1\x01"s,
                                    ":b\0ob!b@h PRIVMSG alpha :\x01PING 1\x01"s})
        EXPECT_FALSE(parseIrcMessage(line).fromUser());
    // Lines without a target, which the handlers leave alone.
    for (const char* line : {":nobang", ":a!b@c", ":a!b@c QUIT"})
        EXPECT_TRUE(parseIrcMessage(line).params.empty()) << line;
}

// The handlers read a line by position: the target, then the rest as it came (a colon,
// blanks in a row and all) or its text without the one colon.
TEST(IrcMessage, PositionsReadTheLineAsReceived) {
    struct Case {
        const char* line;
        const char* target;
        const char* rest;
        const char* text;
    };
    for (const Case& c : {
             Case{":irc.example.net 433 * alpha :Nickname is in use", "*",
                  "alpha :Nickname is in use", "alpha :Nickname is in use"},
             Case{":irc 376 alpha :End", "alpha", ":End", "End"},
             Case{":irc.example.net PONG irc", "irc", "", ""},
             Case{":irc 005 alpha A=1  B=2 :are supported", "alpha", "A=1  B=2 :are supported",
                  "A=1  B=2 :are supported"},
             Case{":Alpha!~Al@Host.Example PRIVMSG #Chan :hello there", "#Chan", ":hello there",
                  "hello there"},
             Case{":beta!b@h join :#Chan", "#Chan", "", ""},
             Case{":nick QUIT :gone", "gone", "", ""},
             Case{":nick MODE nick :+i", "nick", ":+i", "+i"},
             Case{":bob!b@h KICK #c alpha :bye now", "#c", "alpha :bye now", "alpha :bye now"},
         }) {
        SCOPED_TRACE(c.line);
        const IrcMessage message = parseIrcMessage(c.line);
        EXPECT_EQ(message.target(), c.target);
        EXPECT_EQ(message.rest(), c.rest);
        EXPECT_EQ(message.text(), c.text);
    }
    EXPECT_EQ(parseIrcMessage(":beta!b@h join :#Chan").command, "JOIN");
    const IrcMessage quit = parseIrcMessage("@t=1 :a!b@c QUIT :gone  fishing");
    EXPECT_EQ(quit.textFrom(0), "gone  fishing");
    EXPECT_EQ(quit.paramsFrom(0), ":gone  fishing");
    EXPECT_EQ(quit.textFrom(1), "");
    const IrcMessage kick = parseIrcMessage(":bob!b@h KICK  #c   alpha   :bye");
    EXPECT_EQ(kick.paramsFrom(1), "alpha   :bye");
    EXPECT_EQ(kick.textFrom(2), "bye");
}

}  // namespace
}  // namespace nalvo
