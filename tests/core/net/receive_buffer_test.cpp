#include <gtest/gtest.h>

#include "core/net/receive_buffer.h"

namespace nalvo {
namespace {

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
