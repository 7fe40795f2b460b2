#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "core/chat/nick_list.h"
#include "core/common/server_features.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;

Strings split(const std::string& text) {
    Strings out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(' ', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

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

// A member holds every rank it was given until that rank is taken, and is shown and sorted by
// the highest it still holds; the rows told step by step follow every move.
TEST(NickList, EveryRankHeldIsKeptAndTheHighestShown) {
    ServerFeatures classic;
    ServerFeatures five;
    ASSERT_TRUE(five.setRanks("qaohv", "~&@%+"));
    const struct Step {
        char change;  // '+' gives the mode's rank, '-' takes it, '=' makes it the only one
        char mode;
        const char* shown;
        const char* rows;  // the whole list, top to bottom
    } fiveSteps[] = {
        {'+', 'q', "~nick", "~nick +zed amy"}, {'+', 'a', "~nick", "~nick +zed amy"},
        {'+', 'o', "~nick", "~nick +zed amy"}, {'+', 'h', "~nick", "~nick +zed amy"},
        {'+', 'v', "~nick", "~nick +zed amy"}, {'-', 'v', "~nick", "~nick +zed amy"},
        {'-', 'q', "&nick", "&nick +zed amy"}, {'-', 'a', "@nick", "@nick +zed amy"},
        {'-', 'h', "@nick", "@nick +zed amy"}, {'-', 'o', "nick", "+zed amy nick"},
        {'-', 'o', "nick", "+zed amy nick"},   {'+', 'h', "%nick", "%nick +zed amy"},
        {'+', 'o', "@nick", "@nick +zed amy"}, {'-', 'h', "@nick", "@nick +zed amy"},
        {'+', 'v', "@nick", "@nick +zed amy"}, {'=', 'h', "%nick", "%nick +zed amy"},
        {'-', 'h', "nick", "+zed amy nick"},
    };
    const Step classicSteps[] = {
        {'+', 'o', "@nick", "@nick +zed amy"}, {'+', 'v', "@nick", "@nick +zed amy"},
        {'-', 'o', "+nick", "+nick +zed amy"}, {'+', 'o', "@nick", "@nick +zed amy"},
        {'-', 'v', "@nick", "@nick +zed amy"}, {'-', 'o', "nick", "+zed amy nick"},
    };
    const struct {
        const ServerFeatures& features;
        std::vector<Step> steps;
    } servers[] = {{five, {std::begin(fiveSteps), std::end(fiveSteps)}},
                   {classic, {std::begin(classicSteps), std::end(classicSteps)}}};
    for (const auto& server : servers) {
        NickList list;
        list.useFeatures(&server.features);
        Strings rows;
        auto follow = list.edited.connect([&](const NickListEdit& edit) {
            const auto at = rows.begin() + static_cast<std::ptrdiff_t>(edit.index);
            if (edit.kind == NickListEdit::Kind::Inserted)
                rows.insert(at, list.shownText(edit.index));
            if (edit.kind == NickListEdit::Kind::Removed) rows.erase(at);
            if (edit.kind == NickListEdit::Kind::Reset) rows.clear();
        });
        const char none = server.features.noRank();
        list.add(none, "amy");
        list.add(server.features.rankOfMode('v'), "zed");
        list.add(none, "nick");
        for (const Step& step : server.steps) {
            SCOPED_TRACE(std::string(1, step.change) + step.mode);
            const char rank = server.features.rankOfMode(step.mode);
            const bool listed = step.change == '+'   ? list.giveRank("NICK", rank)
                                : step.change == '-' ? list.takeRank("nick", rank)
                                                     : list.setStatus("nick", rank);
            EXPECT_TRUE(listed);
            EXPECT_EQ(list.shownText(static_cast<std::size_t>(list.find("Nick"))), step.shown);
            Strings shown;
            for (std::size_t i = 0; i < list.count(); ++i)
                shown.push_back(list.shownText(i));
            EXPECT_EQ(shown, split(step.rows));
            EXPECT_EQ(rows, shown);
        }
        EXPECT_FALSE(list.giveRank("nobody", 'a'));
        EXPECT_FALSE(list.takeRank("nobody", 'a'));
        EXPECT_EQ(list.rankOf("nobody"), 0);
    }
}

// NAMES names every rank a member holds (multi-prefix): the list keeps them all. A reply's
// lines go into a big list one by one and end as one batch of all of them would, each line
// told as one reset and one change.
TEST(NickList, NamesLinesIntoABigListEndAsOneBatch) {
    ServerFeatures five;
    ASSERT_TRUE(five.setRanks("qaohv", "~&@%+"));
    const auto bits = [&](const std::string& modes) {
        NickList::RankBits out = 0;
        for (const char mode : modes)
            out |= NickList::bitOf(five.rankOfMode(mode));
        return out;
    };
    std::vector<NickList::Entry> names;
    const std::string holds[] = {"", "v", "ohv", "qo", "h", ""};
    for (int i = 0; i < 5000; ++i) {
        const std::string modes = holds[i % 6];
        const char highest = modes.empty() ? five.noRank() : five.rankOfMode(modes[0]);
        // Every hundredth name is a nick listed before, in another case: the later one wins.
        const std::string nick =
            i % 100 == 99 ? "USER" + std::to_string(i / 2) : "user" + std::to_string(i * 7 % 5003);
        names.push_back({highest, nick, bits(modes)});
    }
    NickList whole;
    whole.useFeatures(&five);
    whole.addMany(names);

    NickList lines;
    lines.useFeatures(&five);
    int resets = 0;
    int changes = 0;
    auto told = lines.edited.connect([&](const NickListEdit& edit) {
        resets += edit.kind == NickListEdit::Kind::Reset ? 1 : 100000;
    });
    auto changed = lines.changed.connect([&] { ++changes; });
    for (std::size_t from = 0; from < names.size(); from += 40)
        lines.addMany(
            {names.begin() + static_cast<std::ptrdiff_t>(from),
             names.begin() + static_cast<std::ptrdiff_t>(std::min(names.size(), from + 40))});
    EXPECT_EQ(resets, 125);
    EXPECT_EQ(changes, 125);
    ASSERT_EQ(lines.count(), whole.count());
    for (std::size_t i = 0; i < whole.count(); ++i) {
        ASSERT_EQ(lines.itemText(i), whole.itemText(i)) << i;
        ASSERT_EQ(lines.at(i).ranks, whole.at(i).ranks) << i;
    }
    // "qo": owner and operator; taking the owner's rank shows the operator.
    const std::string owner = whole.at(0).nick;
    EXPECT_EQ(lines.shownText(0), "~" + owner);
    lines.takeRank(owner, five.rankOfMode('q'));
    EXPECT_EQ(lines.shownText(static_cast<std::size_t>(lines.find(owner))), "@" + owner);
}

}  // namespace
}  // namespace nalvo
