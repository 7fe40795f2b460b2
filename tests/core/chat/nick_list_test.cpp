#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nalvo
