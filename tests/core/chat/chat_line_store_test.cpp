#include "core/chat/chat_line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nalvo {
namespace {

// Lines of every size, several blocks' worth, one longer than a block: each reads back whole,
// with its style and its first word, whichever block it landed in.
TEST(ChatLineStoreTest, EveryLineReadsBackAcrossBlocks) {
    ChatLineStore store;
    std::vector<std::string> texts;
    std::vector<TextStyle> styles;
    const tword word{};
    for (int i = 0; i < 3000; ++i) {
        std::string text = "line " + std::to_string(i) + " ";
        text.append(static_cast<std::size_t>(i * 37 % 200), static_cast<char>('a' + i % 26));
        if (i == 1500) text.assign(100 * 1024, 'x');  // a block of its own
        texts.push_back(text);
        styles.push_back(static_cast<TextStyle>(i % kTextStyles));
        const std::vector<tword> words(static_cast<std::size_t>(1 + i % 4), word);
        store.append(text, styles.back(), words);
    }
    ASSERT_EQ(store.lineCount(), texts.size());
    std::size_t firstWord = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(store.text(i), texts[i]) << "line " << i;
        EXPECT_EQ(store.base(i), styles[i]);
        EXPECT_EQ(store.line(i).firstWord(), firstWord);
        EXPECT_EQ(store.wordsOf(i), 1 + i % 4);
        firstWord += 1 + i % 4;
    }
}

}  // namespace
}  // namespace nalvo
