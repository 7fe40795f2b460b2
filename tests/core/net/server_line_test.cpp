#include <gtest/gtest.h>

#include "core/net/receive_buffer.h"
#include "core/net/server_line.h"

namespace nalvo {
namespace {

TEST(ServerLine, ServerShapeSplitsFourWays) {
    const auto shape = ServerLine::serverShape(":irc.example.net 433 * alpha :Nickname is in use");
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->prefix, ":irc.example.net");
    EXPECT_EQ(shape->command, "433");
    EXPECT_EQ(shape->target, "*");
    EXPECT_EQ(shape->rest, "alpha :Nickname is in use");
    EXPECT_EQ(shape->trailing, "alpha :Nickname is in use");
    EXPECT_EQ(ServerLine::serverShape(":irc 376 alpha :End")->trailing, "End");
    EXPECT_FALSE(ServerLine::serverShape(":irc.example.net PONG irc"));
}

TEST(ServerLine, UserShapeSplitsNickHostCommandTargetText) {
    const auto privmsg =
        ServerLine::userShape(":Alpha!~Al@Host.Example PRIVMSG #Chan :hello there");
    ASSERT_TRUE(privmsg);
    EXPECT_EQ(privmsg->nick, "Alpha");
    EXPECT_EQ(privmsg->nickLower, "alpha");
    EXPECT_EQ(privmsg->userHost, "~al@host.example");
    EXPECT_EQ(privmsg->command, "PRIVMSG");
    EXPECT_EQ(privmsg->target, "#Chan");
    EXPECT_EQ(privmsg->text, "hello there");

    const auto join = ServerLine::userShape(":beta!b@h join :#Chan");
    ASSERT_TRUE(join);
    EXPECT_EQ(join->command, "JOIN");
    EXPECT_EQ(join->target, "#Chan");
    EXPECT_EQ(join->text, "");

    // A source without "!" is a user whose address is unknown, unless it names a server.
    struct Bare {
        const char* line;
        const char* nick;
        const char* command;
        const char* target;
        const char* text;
    };
    for (const Bare& c : {Bare{":nick PRIVMSG #c :hi", "nick", "PRIVMSG", "#c", "hi"},
                          Bare{":nick MODE nick :+i", "nick", "MODE", "nick", "+i"},
                          Bare{":nick QUIT :gone", "nick", "QUIT", "gone", ""}}) {
        const auto shape = ServerLine::userShape(c.line);
        ASSERT_TRUE(shape) << c.line;
        EXPECT_EQ(shape->nick, c.nick);
        EXPECT_EQ(shape->userHost, "");
        EXPECT_EQ(shape->command, c.command);
        EXPECT_EQ(shape->target, c.target);
        EXPECT_EQ(shape->text, c.text);
    }

    for (const char* bad :
         {"", ":irc.example.net NOTICE alpha :x", ":u@host PRIVMSG alpha :x", ":nobang", ":a!b@c",
          ":a!b@c QUIT", ":hub.example.net 332 alpha #c :bob!b@h PRIVMSG alpha :x",
          "::bo!b@h PRIVMSG alpha :x", ":!b@h PRIVMSG alpha :x", "bob!b@h PRIVMSG alpha :x"})
        EXPECT_FALSE(ServerLine::userShape(bad)) << bad;
    // Found by fuzzing: bytes before the colon or a NUL in the nick made a nick the client
    // then answered, sending its NOTICE to a target the NUL had cut.
    using namespace std::string_literals;
    for (const std::string& bad : {"\0\0:bob!b@h PRIVMSG alpha :\x01PING 1\x01"s,
                                   ":b\0ob!b@h PRIVMSG alpha :\x01PING 1\x01"s})
        EXPECT_FALSE(ServerLine::userShape(bad));
}

TEST(ReceiveBuffer, TakesLinesAcrossChunksAndLineEnds) {
    ReceiveBuffer buffer;
    buffer.append("PI");
    EXPECT_FALSE(buffer.takeLine());
    buffer.append("NG :abc\r\nA\nB\rC\r\n\r\n");
    EXPECT_EQ(buffer.takeLine(), "PING :abc");
    EXPECT_EQ(buffer.takeLine(), "A");
    EXPECT_EQ(buffer.takeLine(), "B\rC");  // a CR inside a line stays
    EXPECT_EQ(buffer.takeLine(), "");      // CR LF CR LF: the second line is empty
    EXPECT_FALSE(buffer.takeLine());
    EXPECT_TRUE(buffer.empty());
}

TEST(ReceiveBuffer, OverlongLineIsDroppedWithoutGrowing) {
    ReceiveBuffer buffer;
    buffer.append("first\n");
    const std::string chunk(255, 'x');
    for (int i = 0; i < 4200; ++i) {  // a megabyte without LF
        buffer.append(chunk);
        ASSERT_LE(buffer.size(), ReceiveBuffer::kMaxLine + 6 + chunk.size());
    }
    buffer.append("tail of the long line\r\nnext\r\n");
    EXPECT_EQ(buffer.takeLine(), "first");
    EXPECT_EQ(buffer.takeLine(), "next");
    EXPECT_FALSE(buffer.takeLine());
}

}  // namespace
}  // namespace nalvo
