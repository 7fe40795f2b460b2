#include <gtest/gtest.h>

#include "core/net/line_framing.h"

namespace nalvo {
namespace {

TEST(LineFraming, LongPrivmsgGoesOutInPiecesWithTheSameHead) {
    const std::string text(500, 'x');
    const auto frames = frameLine("PRIVMSG #chan :" + text);
    ASSERT_EQ(frames.size(), 3u);
    const std::size_t sizes[] = {210, 210, 80};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].shown, "PRIVMSG #chan :" + std::string(sizes[i], 'x'));
        EXPECT_EQ(frames[i].wire, frames[i].shown + "\r\n");
    }
}

TEST(LineFraming, Cases) {
    struct Case {
        std::string line;
        std::vector<std::string> wire;
    } cases[] = {
        {"PRIVMSG alpha hello", {}},  // no colon: not sent at all
        {"PRIVMSG alpha :", {"PRIVMSG alpha :\r\n"}},
        {"NICK alpha", {"NICK alpha\r\n"}},
        // An echoed text cannot inject a command.
        {"NOTICE a :\x01PING x\r\nQUIT :bye\x01", {"NOTICE a :\x01PING x  QUIT :bye\x01\r\n"}},
        {"PRIVMSG a :one\ntwo", {"PRIVMSG a :one two\r\n"}},
        {std::string("PASS a\0b", 8), {"PASS a b\r\n"}},
        // privmsg in lower case is not split (the sender only knows its own spelling)
        {"privmsg a :hi", {"privmsg a :hi\r\n"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> wire;
        for (const auto& f : frameLine(c.line))
            wire.push_back(f.wire);
        EXPECT_EQ(wire, c.wire) << c.line;
    }
}

TEST(LineFraming, LinesAreCutAtTheServerLimitNotInsideACharacter) {
    const std::string longLine = "TOPIC #c :" + std::string(600, 'y');
    const auto frames = frameLine(longLine);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].wire.size(), kMaxLineBytes + 2);

    // 209 ASCII bytes then "é" (2 bytes): the piece ends before the é, which opens the next.
    const std::string text = std::string(209, 'a') + "\xC3\xA9" + "b";
    const auto pieces = frameLine("PRIVMSG a :" + text);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].shown, "PRIVMSG a :" + std::string(209, 'a'));
    EXPECT_EQ(pieces[1].shown,
              "PRIVMSG a :\xC3\xA9"
              "b");

    // Windows-1252 text has no characters to protect: cut at the limit.
    EXPECT_EQ(utf8CutPoint(std::string(209, 'a') + "\xE9\xE9", 210), 210u);
    // A four-byte character straddling the cut.
    EXPECT_EQ(utf8CutPoint("ab\xF0\x9F\x98\x80", 4), 2u);
}

}  // namespace
}  // namespace nalvo
