/*
 * Checks when a chat line counts as a highlight for the user, taking the nick "Alice" or the
 * highlight words. Each one matches only as a whole word, ignoring case. One test uses a server
 * case mapping in which brackets fold to braces.
 */
#include "core/chat/highlight_match.h"

#include <gtest/gtest.h>

#include <string>

namespace nalvo {
namespace {

// name labels a failing case, text is the incoming line, words is the highlight word list and
// highlights is the expected result.
struct Case {
    const char* name;
    const char* text;
    const char* words;
    bool highlights;
};

// The user is "Alice" throughout.
TEST(HighlightMatch, NickAsAWordWithoutRegardToCase) {
    // Underscores, brackets and accented letters count as part of a word here, so "alice_",
    // "[alice]" and "aliceé" do not match the nick. Commas, apostrophes, "@" and text codes end
    // the word, so those cases do match.
    const Case cases[] = {
        {"nick at the start", "alice: lunch?", "", true},
        {"nick at the end", "thanks alice", "", true},
        {"nick alone", "ALICE", "", true},
        {"inside a longer word", "malice aforethought", "", false},
        {"nick as a prefix", "alicetown is far", "", false},
        {"followed by a nick character", "alice_ is her twin", "", false},
        {"in brackets, which nicks may hold", "[alice] said", "", false},
        {"with punctuation after", "hi alice, hi bob!", "", true},
        {"addressed with @", "@alice look", "", true},
        {"apostrophe", "alice's turn", "", true},
        {"inside text codes",
         "hey \x02"
         "alice\x02 there",
         "", true},
        {"followed by an accented letter", "aliceé", "", false},
        {"a highlight word", "the build broke", "deploy build", true},
        {"a highlight word in any case", "BUILD broke", "build", true},
        {"a highlight word inside a word", "rebuilding", "build", false},
        {"neither", "good morning", "build", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isHighlight(c.text, "Alice", c.words), c.highlights) << c.name;
}

TEST(HighlightMatch, ServerCaseMappingFoldsBrackets) {
    // An RFC 1459 server takes [ and { as one letter in two cases.
    const CaseFold rfc1459 = [](std::string_view text) {
        std::string folded(text);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c == '[') c = '{';
            if (c == ']') c = '}';
        }
        return folded;
    };
    EXPECT_TRUE(isHighlight("hi {bob}", "[Bob]", "", rfc1459));
    // Without the folding argument, the brackets in "[Bob]" stay distinct from braces and the line
    // does not match.
    EXPECT_FALSE(isHighlight("hi {bob}", "[Bob]", ""));
    // A word list of only blanks holds no word, so nothing is mentioned.
    EXPECT_FALSE(mentionsWord("anything", "  "));
}

}  // namespace
}  // namespace nalvo
