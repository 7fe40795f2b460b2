#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dcc/chat_line_buffer.h"

namespace nalvo::test {
namespace {

std::vector<std::string> lines(ChatLineBuffer& buffer) {
    std::vector<std::string> taken;
    while (auto line = buffer.takeLine())
        taken.push_back(*line);
    return taken;
}

// Peers such as WeeChat end their lines with CR LF: the CR is no part of the line.
TEST(ChatLineBuffer, LinesEndAtLfAndLoseOneCrBeforeIt) {
    ChatLineBuffer buffer;
    buffer.append("hello\r\nworld\n\n\r\nmid\rdle\r\r\nsplit\r");
    EXPECT_EQ(lines(buffer), (std::vector<std::string>{"hello", "world", "", "", "mid\rdle\r"}));
    buffer.append("\nlast\r");
    EXPECT_EQ(lines(buffer), std::vector<std::string>{"split"});
    EXPECT_FALSE(buffer.empty());
    EXPECT_EQ(buffer.takeRest(), "last\r");
    EXPECT_TRUE(buffer.empty());
}

TEST(ChatLineBuffer, ALineSplitAcrossReadsIsJoined) {
    ChatLineBuffer buffer;
    buffer.append("good mor");
    EXPECT_EQ(lines(buffer), std::vector<std::string>{});
    buffer.append("ning\nsecond ha");
    EXPECT_EQ(lines(buffer), std::vector<std::string>{"good morning"});
    buffer.append("lf\n");
    EXPECT_EQ(lines(buffer), std::vector<std::string>{"second half"});
    EXPECT_TRUE(buffer.empty());
}

TEST(ChatLineBuffer, AnEndlessLineIsShownInBoundedPieces) {
    ChatLineBuffer buffer;
    const std::string piece(ChatLineBuffer::kMaxLine / 2, 'x');
    buffer.append(piece);
    EXPECT_EQ(lines(buffer).size(), 0u);
    buffer.append(piece);
    buffer.append("tail\nnext\n");
    const std::vector<std::string> taken = lines(buffer);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].size(), ChatLineBuffer::kMaxLine);
    EXPECT_EQ(taken[1], "tail");
    EXPECT_EQ(taken[2], "next");

    // A line cut at the bound whose CR LF follows gives no empty line after it.
    buffer.append(std::string(ChatLineBuffer::kMaxLine, 'y') + "\r\nafter\r\n");
    EXPECT_EQ(lines(buffer).size(), 2u);
}

}  // namespace
}  // namespace nalvo::test
