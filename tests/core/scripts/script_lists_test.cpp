#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scripts/placeholders.h"
#include "core/scripts/script_lists.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

TEST(ScriptListsTest, ListsKeepOnlyItemsFollowedByACommaExceptWordLists) {
    const struct {
        const char* text;
        Strings items;
        Strings words;
    } cases[] = {
        {"alpha,beta,", {"alpha", "beta"}, {"alpha", "beta"}},
        {"", {}, {}},
        {"0", {}, {"0"}},  // a creation default: no item, yet a word for a responder
        {"hi,hello", {"hi"}, {"hi", "hello"}},
        {"x", {}, {"x"}},  // a missing word list reads as a final word, not a loop
        {"a,,b, ", {"a", "", "b"}, {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readCommaList(c.text), c.items);
        EXPECT_EQ(readWordList(c.text), c.words);
    }
    EXPECT_EQ(writeCommaList({"alpha", "beta"}), "alpha,beta,");
    EXPECT_TRUE(inlist("Peer1,peer2,", "PEER2"));
    EXPECT_FALSE(inlist("Peer1,peer2", "peer2"));
}

// Masks match the whole nick!user@host: comparing only the first host label would hand
// operator status to anyone whose host merely starts or ends alike.
TEST(ScriptListsTest, AddressMasksMatchTheWholeAddressWithWildcards) {
    const struct {
        const char* list;
        const char* nick;
        const char* address;
        bool matches;
    } cases[] = {
        {"*!*@*.example,", "good", "x@host.example", true},
        {"*!*@*.example,", "evil", "x@notexample", false},
        {"*!*@host1.a.example,", "peer", "u@host1.b.example", false},
        {"*!*@host1.*,", "peer", "u@host1.b.example", true},
        {"Peer1!*@*,", "peer1", "u@h", true},
        {"Peer1!*@*,", "Peer10", "u@h", false},
        {"n?ck!u@h,", "nick", "u@h", true},
        {"n?ck!u@h,", "nck", "u@h", false},
        {"*!root@*,", "peer", "rooted@h", false},
        {"a!b@c,*!*@*.example,", "peer", "u@h.example", true},  // a later item
        {"0", "peer", "u@h", false},                            // the creation default
        {"*!*@*.example", "peer", "u@h.example", false},        // no comma: no item
        {"*a*a*a*a*a*a*a*a*b,", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "a@a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.nick + "!" + c.address);
        EXPECT_EQ(addressmatch(c.list, c.nick, c.address), c.matches);
    }
}

TEST(ScriptListsTest, PlaceholdersAreReplacedOnceAndStayBounded) {
    const PlaceholderValues values{"Peer1", "Me", "#room", "hello"};
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"Welcome to <channel>, <nick>!  ask <yournick>.", "Welcome to #room, Peer1!  ask Me."},
        {"<word> to you, <nick> <nick>", "hello to you, Peer1 Peer1"},
        {"\\\\bbold <nick",
         "\x02"
         "bold <nick"},
        {"<NICK>", "<NICK>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(expandplaceholders(c.text, values), c.expected);
    }
    // A value that holds a placeholder itself is not expanded again: substitution ends.
    EXPECT_EQ(expandplaceholders("<word>", {"n", "m", "c", "<word>"}), "<word>");
    EXPECT_EQ(expandplaceholders("[<word>]", {"n", "m", "c", kNoWord}), "[zemptyslotx]");
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += "<nick>";
    EXPECT_EQ(expandplaceholders(many, {std::string(400, 'n'), "", "", ""}).size(),
              kMaxExpandedBytes);
}

}  // namespace
}  // namespace nalvo
