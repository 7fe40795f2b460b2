#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "core/chat/nick_list.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

Strings items(const NickList& list) {
    Strings out;
    for (std::size_t i = 0; i < list.count(); ++i)
        out.push_back(list.itemText(i));
    return out;
}

TEST(NickList, OperatorsComeFirstThenVoicedThenTheRest) {
    NickList list;
    int changes = 0;
    auto watch = list.changed.connect([&] { ++changes; });
    list.addMany({{'c', "zed"}, {'a', "amy"}, {'b', "bob"}});  // NAMES zed @amy +bob
    EXPECT_EQ(items(list), (Strings{"aamy", "bbob", "czed"}));
    EXPECT_EQ((Strings{list.shownText(0), list.shownText(1), list.shownText(2)}),
              (Strings{"@amy", "+bob", "zed"}));
    EXPECT_EQ(changes, 1);

    // Within a group case does not split the order; a nick listed again keeps one item.
    list.addMany({{'c', "Yan"}, {'c', "alf"}, {'a', "ZED"}});
    list.add('c', "Bea");
    EXPECT_EQ(items(list), (Strings{"aamy", "aZED", "bbob", "calf", "cBea", "cYan"}));
}

TEST(NickList, EditsFindTheNickWhateverItsRankAndCase) {
    NickList list;
    list.addMany({{'a', "amy"}, {'b', "Bob"}, {'c', "cat"}, {'c', "dan"}});
    EXPECT_EQ(list.find("BOB"), 1);
    EXPECT_EQ(list.find("CAT"), 2);
    EXPECT_EQ(list.find("ca"), -1);
    EXPECT_EQ(list.find("eve"), -1);

    list.setSelected(static_cast<std::size_t>(list.find("dan")), true);
    EXPECT_TRUE(list.rename("DAN", "abe"));  // keeps its rank and its selection
    EXPECT_TRUE(list.setStatus("cat", NickList::kOperator));
    EXPECT_TRUE(list.setStatus("amy", NickList::kVoiced));
    EXPECT_TRUE(list.remove("bob"));
    EXPECT_FALSE(list.remove("bob"));
    EXPECT_FALSE(list.rename("nobody", "x"));
    EXPECT_EQ(items(list), (Strings{"acat", "bamy", "cabe"}));
    EXPECT_EQ(list.selectedNicks(), (Strings{"abe"}));

    list.setSelected(0, true);
    EXPECT_EQ(list.selectedNicks(), (Strings{"cat", "abe"}));
    list.clearSelection();
    EXPECT_TRUE(list.selectedNicks().empty());
}

// A view that follows the list step by step (a row in, a row out, all again) ends with the
// list's rows, whatever the edits were.
TEST(NickList, EachStepOfAChangeIsToldAsItIsMade) {
    NickList list;
    Strings rows;
    auto follow = list.edited.connect([&](const NickListEdit& edit) {
        const auto at = rows.begin() + static_cast<std::ptrdiff_t>(edit.index);
        switch (edit.kind) {
            case NickListEdit::Kind::Inserted:
                rows.insert(at, list.itemText(edit.index));
                break;
            case NickListEdit::Kind::Removed:
                rows.erase(at);
                break;
            case NickListEdit::Kind::Reset:
                rows = items(list);
                break;
        }
    });
    list.addMany({{'c', "zed"}, {'a', "amy"}, {'b', "bob"}, {'c', "cy"}});
    list.add('c', "Bea");
    list.add('a', "bea");      // listed again with another rank
    list.rename("zed", "Cy");  // takes over a nick still listed
    list.setStatus("amy", NickList::kOther);
    list.remove("bob");
    list.add('q', "queen");  // a rank letter of no known group
    list.addMany({{'b', "QUEEN"}, {'c', "new"}, {'a', "amy"}});
    EXPECT_EQ(rows, items(list));
    EXPECT_EQ(items(list), (Strings{"aamy", "abea", "bQUEEN", "cCy", "cnew"}));
    list.clear();
    EXPECT_TRUE(rows.empty());
}

// A channel of thousands, many more than one storage block: after every kind of edit, in any
// order, the items, the rows told step by step and every lookup agree with a plain sort.
TEST(NickList, ABigChannelStaysInOrderThroughChurn) {
    NickList list;
    Strings rows;
    auto follow = list.edited.connect([&](const NickListEdit& edit) {
        const auto at = rows.begin() + static_cast<std::ptrdiff_t>(edit.index);
        if (edit.kind == NickListEdit::Kind::Inserted) rows.insert(at, list.itemText(edit.index));
        if (edit.kind == NickListEdit::Kind::Removed) rows.erase(at);
        if (edit.kind == NickListEdit::Kind::Reset) rows = items(list);
    });
    std::map<std::string, std::string> expected;  // folded nick -> item text
    const auto fold = [](std::string nick) {
        for (char& c : nick)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return nick;
    };
    const char ranks[] = {NickList::kOperator, NickList::kVoiced, NickList::kOther, 'q'};
    std::vector<NickList::Entry> names;
    for (int i = 0; i < 3000; ++i) {
        const std::string nick = (i % 3 ? "user" : "User") + std::to_string(i * 7 % 3001);
        names.push_back({ranks[i % 7 == 0 ? 0 : i % 5 == 0 ? 1 : 2], nick});
        expected[fold(nick)] = std::string(1, names.back().rank) + nick;
    }
    list.addMany(names);
    std::mt19937 random(5);
    for (int step = 0; step < 6000; ++step) {
        const std::string nick = "user" + std::to_string(random() % 3400);
        const char rank = ranks[random() % 4];
        switch (random() % 4) {
            case 0:
                list.add(rank, nick);
                expected[fold(nick)] = std::string(1, rank) + nick;
                break;
            case 1:
                EXPECT_EQ(list.remove(nick), expected.erase(fold(nick)) == 1) << nick;
                break;
            case 2:
                if (const auto it = expected.find(fold(nick)); it != expected.end()) {
                    ASSERT_TRUE(list.setStatus(nick, rank));
                    it->second[0] = rank;
                }
                break;
            case 3: {
                const std::string renamed = "User" + std::to_string(random() % 3400);
                if (const auto it = expected.find(fold(nick)); it != expected.end()) {
                    const char kept = it->second[0];
                    expected.erase(it);
                    ASSERT_TRUE(list.rename(nick, renamed));
                    expected[fold(renamed)] = std::string(1, kept) + renamed;
                }
                break;
            }
        }
    }
    Strings sorted;
    for (const auto& [folded, text] : expected)
        sorted.push_back(text);
    std::sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
        if (a[0] != b[0]) return a[0] < b[0];
        if (fold(a) != fold(b)) return fold(a) < fold(b);
        return a < b;
    });
    EXPECT_EQ(items(list), sorted);
    EXPECT_EQ(rows, sorted);
    for (std::size_t i = 0; i < sorted.size(); i += 97)
        EXPECT_EQ(list.find(fold(sorted[i].substr(1))), static_cast<int>(i)) << sorted[i];
}

}  // namespace
}  // namespace nalvo
