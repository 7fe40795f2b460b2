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

// A long action goes out as several whole actions: each piece opens with "\x01ACTION ", closes
// with "\x01", stays within the piece size and never cuts a character; read together they say
// what was typed.
TEST(LineFraming, ALongActionGoesOutAsWholeActions) {
    const std::string kOpen =
        "\x01"
        "ACTION ";
    const struct {
        const char* name;
        std::string said;
        std::size_t pieces;
    } cases[] = {
        {"short", "waves", 1},
        {"ascii", std::string(500, 'x'), 3},
        {"two-byte characters",
         [] {
             std::string text;
             for (int i = 0; i < 300; ++i)
                 text += "\xC3\xA9";
             return text;
         }(),
         3},
        {"just over one piece", std::string(202, 'y'), 2},
    };
    for (const auto& c : cases) {
        const auto frames = frameLine("PRIVMSG #c :" + kOpen + c.said + "\x01");
        ASSERT_EQ(frames.size(), c.pieces) << c.name;
        std::string joined;
        for (const auto& f : frames) {
            ASSERT_TRUE(f.shown.starts_with("PRIVMSG #c :" + kOpen)) << c.name << f.shown;
            ASSERT_TRUE(f.shown.ends_with("\x01")) << c.name << f.shown;
            const std::string text = f.shown.substr(std::string("PRIVMSG #c :").size());
            EXPECT_LE(text.size(), kPrivmsgPieceBytes) << c.name;
            const std::string piece = text.substr(kOpen.size(), text.size() - kOpen.size() - 1);
            EXPECT_FALSE(piece.empty()) << c.name;
            EXPECT_EQ(piece.find('\x01'), std::string::npos) << c.name;
            // No piece ends with a lead byte or starts with a continuation byte.
            EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xC0, 0x80) << c.name;
            EXPECT_NE(static_cast<unsigned char>(piece.back()), 0xC3) << c.name;
            joined += piece;
        }
        EXPECT_EQ(joined, c.said) << c.name;
    }
}

}  // namespace
}  // namespace nalvo
