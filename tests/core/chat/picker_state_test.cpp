#include <algorithm>
#include <numeric>

#include "core/chat/registry_fixture.h"
#include "core/chat/tile_layout.h"

namespace nalvo::test {
namespace {

// A 150-pixel picker: row 0 "Settings" (a fixed entry), row 3 "#a" (a channel).
TEST_F(RegistryTest, PointerMarksTheRowUnderItExceptNearTheEdges) {
    registry.openchannel("#a");
    PickerState& picker = registry.picker();
    struct Case {
        int x;
        int y;
        int hovered;  // registry index in state 1, -1 for none
    };
    for (const Case& c : {Case{2, 5, 0}, Case{1, 5, -1}, Case{15, 3 * 22 + 1, 3},
                          Case{14, 3 * 22 + 1, -1}, Case{20, 30, 1}, Case{20, 400, -1}}) {
        picker.mouseMove(c.x, c.y, 150);
        std::vector<RowState> expected(registry.count(), RowState::Hidden);
        if (c.hovered >= 0) expected[static_cast<std::size_t>(c.hovered)] = RowState::Hover;
        EXPECT_EQ(states(), expected) << c.x << "," << c.y;
    }
    picker.mouseMove(20, 30, 150);
    picker.mouseMove(145, 5, 150);  // over the scroll buttons: nothing changes
    EXPECT_EQ(registry.at(1).pickerstate, RowState::Hover);
    picker.mouseLeave();
    EXPECT_EQ(registry.at(1).pickerstate, RowState::Hidden);
}

TEST_F(RegistryTest, TilesAreAddedUpToEightAndANinthIsIgnored) {
    std::vector<Tpickeritem*> channels;
    for (int i = 0; i < 9; ++i)
        channels.push_back(&registry.openchannel("#" + std::to_string(i)));
    show(*channels[0]);
    channels[1]->newtext = true;
    tile(*channels[1]);  // the shown conversation becomes tile 1
    EXPECT_EQ(channels[0]->pickerstate, RowState::FirstTile);
    EXPECT_EQ(channels[1]->pickerstate, tileState(2));
    EXPECT_FALSE(channels[1]->newtext);
    EXPECT_TRUE(channels[1]->active);
    EXPECT_EQ(registry.picker().shownPane(), 0u);
    EXPECT_EQ(registry.picker().placements(800, 600),
              (std::vector<PanePlacement>{{channels[0]->id(), {0, 0, 800, 300}},
                                          {channels[1]->id(), {0, 300, 800, 300}}}));

    for (int i = 2; i < 9; ++i)
        tile(*channels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(channels[7]->pickerstate, RowState::LastTile);
    EXPECT_EQ(channels[8]->pickerstate, RowState::Hover);  // the ninth stays out
    EXPECT_EQ(registry.picker().tiles().size(), 8u);

    // Pointing at a tiled row frames that tile's pane.
    tile(*channels[8]);
    registry.picker().mouseMove(50, static_cast<int>(indexOf(*channels[2])) * 22 + 3, 150);
    EXPECT_EQ(registry.picker().tileFrame(), channels[2]->id());
    registry.picker().mouseLeave();
    EXPECT_EQ(registry.picker().tileFrame(), 0u);
}

TEST_F(RegistryTest, RemovingOneOfTwoTilesLeavesOneConversationShown) {
    Tpickeritem& a = registry.openchannel("#a");
    Tpickeritem& b = registry.openchannel("#b");
    Tpickeritem& c = registry.openchannel("#c");
    PickerState& picker = registry.picker();

    // Nothing else is shown: the other tile becomes the shown conversation.
    show(a);
    tile(b);
    picker.rightClick(indexOf(a));
    EXPECT_EQ(a.pickerstate, RowState::Hover);
    EXPECT_FALSE(a.active);
    EXPECT_EQ(b.pickerstate, RowState::Shown);
    EXPECT_EQ(picker.shownPane(), b.id());
    EXPECT_TRUE(picker.tiles().empty());

    // A conversation shown over the tiles stays shown; the last tile goes back to the list.
    tile(c);
    show(a);
    EXPECT_EQ(picker.placements(10, 10), (std::vector<PanePlacement>{{a.id(), {0, 0, 10, 10}}}));
    picker.leftClick(indexOf(b));  // a tiled row brings the tiles back
    EXPECT_EQ(picker.placements(10, 10).size(), 2u);
    EXPECT_FALSE(a.active);
    picker.leftClick(indexOf(a));  // the shown row goes over them again
    EXPECT_EQ(picker.shownPane(), a.id());
    picker.rightClick(indexOf(b));
    EXPECT_EQ(b.pickerstate, RowState::Hover);
    EXPECT_EQ(c.pickerstate, RowState::Hidden);
    EXPECT_EQ(picker.shownPane(), a.id());
    EXPECT_TRUE(a.active);
}

TEST_F(RegistryTest, TeardownOfTiledConversationsLeavesNoGapInTheTiles) {
    registry.picker().leftClick(1);
    Tpickeritem& a = registry.openchannel("#a");
    Tpickeritem& b = registry.openchannel("#b");
    tile(a);
    tile(b);
    registry.closeall(
        ConversationRegistry::FixedEntries::Keep);  // quitting: closed without untiling first
    EXPECT_EQ(registry.at(1).pickerstate, RowState::Shown);
    EXPECT_EQ(registry.picker().shownPane(), registry.at(1).id());
}

TEST_F(RegistryTest, ScrollingStopsAtTheEnds) {
    for (int i = 0; i < 6; ++i)
        registry.openchannel("#" + std::to_string(i));  // 12 rows
    PickerState& picker = registry.picker();
    picker.setHeight(100);  // 4.5 rows: 5 visible
    EXPECT_EQ(picker.visibleRows(), 5);
    EXPECT_TRUE(picker.scrollButtonsShown());
    for (int i = 0; i < 10; ++i)
        picker.scrollerDown();
    EXPECT_EQ(picker.topRow(), 7u);
    EXPECT_EQ(picker.indexAtY(23), std::optional<std::size_t>(8));
    picker.scrollerUp();
    EXPECT_EQ(picker.topRow(), 6u);

    picker.setHeight(400);  // every row fits, yet the picker is scrolled
    EXPECT_TRUE(picker.scrollButtonsShown());
    for (int i = 0; i < 10; ++i)
        picker.scrollerUp();
    EXPECT_FALSE(picker.scrollButtonsShown());
    picker.scrollerDown();
    EXPECT_EQ(picker.topRow(), 0u);
}

// The picker lists the registry less the conversations of folded groups; rows, the pointer's
// row and scrolling count the rows listed, while every index is the registry's.
TEST_F(NetworkGroupsTest, FoldedGroupsLeaveTheirConversationsOutOfTheRows) {
    using Indices = std::vector<std::size_t>;
    using Row = std::optional<std::size_t>;
    struct Case {
        std::vector<NetworkId> folded;
        Indices rows;
    };
    const Case cases[] = {
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{1}, {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}},
        {{2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 10}},
        {{kFirstNetwork}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // the sections never fold
    };
    PickerState& picker = registry.picker();
    picker.setHeight(3 * 22);
    for (const Case& c : cases) {
        for (NetworkId network : {kFirstNetwork, NetworkId{1}, NetworkId{2}})
            picker.setFolded(network, std::ranges::find(c.folded, network) != c.folded.end());
        const std::string what = ::testing::PrintToString(c.folded);
        EXPECT_EQ(picker.rows(), c.rows) << what;
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            EXPECT_EQ(picker.rowOf(c.rows[row]), Row(row)) << what;
            EXPECT_EQ(picker.indexAtY(static_cast<int>(row) * 22 + 21), Row(c.rows[row])) << what;
        }
        std::size_t unlisted = 0;
        for (std::size_t index = 0; index < registry.count(); ++index)
            unlisted += picker.rowOf(index) ? 0 : 1;
        EXPECT_EQ(unlisted, registry.count() - c.rows.size()) << what;
        EXPECT_EQ(picker.indexAtY(static_cast<int>(c.rows.size()) * 22), std::nullopt) << what;

        // Scrolled down as far as it goes, the last row listed is the bottom one.
        for (int i = 0; i < 20; ++i)
            picker.scrollerDown();
        EXPECT_EQ(picker.topRow(), c.rows[c.rows.size() - 3]) << what;
        EXPECT_EQ(picker.indexAtY(2 * 22), Row(c.rows.back())) << what;
        for (int i = 0; i < 20; ++i)
            picker.scrollerUp();
        EXPECT_EQ(picker.topRow(), 0u) << what;
    }
}

// The mark sits at the right end of each further network's server row, left of the scroll
// buttons' column; the first network's row and the conversations have none.
TEST_F(NetworkGroupsTest, TheFoldMarkOfAServerRowFoldsAndUnfoldsItsGroup) {
    PickerState& picker = registry.picker();
    struct Case {
        int x;
        std::size_t row;
        std::optional<NetworkId> mark;
    };
    for (const Case& c : {Case{126, 7, 1}, Case{137, 7, 1}, Case{125, 7, std::nullopt},
                          Case{138, 7, std::nullopt}, Case{130, 10, 2}, Case{130, 8, std::nullopt},
                          Case{130, 1, std::nullopt}, Case{130, 0, std::nullopt}})
        EXPECT_EQ(picker.foldMarkAt(c.x, markY(c.row), 150), c.mark) << c.x << "," << c.row;
    EXPECT_TRUE(PickerState::headsGroup(otherNet()));
    EXPECT_FALSE(PickerState::headsGroup(*registry.serverMessages()));

    int repaints = 0;
    auto watch = picker.repaintNeeded.connect([&] { ++repaints; });
    picker.toggleFold(1);
    EXPECT_TRUE(picker.isFolded(1));
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(picker.foldMarkAt(130, markY(8), 150), std::optional<NetworkId>(2))
        << "ThirdNet moved up into the rows OtherNet's conversations left";
    picker.toggleFold(1);
    EXPECT_FALSE(picker.isFolded(1));
    EXPECT_EQ(picker.rows().size(), registry.count());
}

TEST_F(NetworkGroupsTest, AFoldedGroupWithNewTextHasItsServerRowBold) {
    PickerState& picker = registry.picker();
    Tpickeritem& x = *registry.findchannel(1, "#x");
    picker.setFolded(1, true);
    EXPECT_FALSE(picker.drawnBold(otherNet()));
    registry.addline(x, "hello", TextStyle::Other);
    EXPECT_TRUE(x.newtext);
    EXPECT_TRUE(picker.drawnBold(otherNet()));
    EXPECT_FALSE(picker.drawnBold(thirdNet())) << "another group's news is its own";
    picker.setFolded(1, false);
    EXPECT_FALSE(picker.drawnBold(otherNet())) << "unfolded, the channel's own row is bold";
    EXPECT_TRUE(picker.drawnBold(x));
}

// Whatever shows a conversation of a folded group (a join the user asked for, a key, a
// click) unfolds the group, so the shown row is always listed.
// Closing the shown row moves the display to the neighbouring row listed, never into a folded
// group (which would unfold it).
TEST_F(NetworkGroupsTest, ClosingTheShownRowPassesOverAFoldedGroup) {
    PickerState& picker = registry.picker();
    picker.setFolded(1, true);
    registry.show(thirdNet());
    registry.removeNetwork(2);
    EXPECT_EQ(picker.shownPane(), otherNet().id());
    EXPECT_TRUE(picker.isFolded(1));
}

TEST_F(NetworkGroupsTest, ShowingAConversationUnfoldsItsGroup) {
    PickerState& picker = registry.picker();
    picker.setFolded(1, true);
    picker.setFolded(2, true);
    registry.show(*registry.findprivate(1, "carl"));
    EXPECT_FALSE(picker.isFolded(1));
    EXPECT_EQ(registry.findbypanel(picker.shownPane())->name, "carl");
    EXPECT_TRUE(picker.isFolded(2));

    registry.expectJoin(2, "#z");
    Tpickeritem& joined = registry.openchannel(2, "#z");
    EXPECT_FALSE(picker.isFolded(2));
    EXPECT_EQ(picker.shownPane(), joined.id());

    // A channel joined by others' doing opens hidden: its group stays folded, and the shown
    // conversation folded with it stays shown. The server row closing forgets the fold.
    picker.setFolded(2, true);
    registry.openchannel(2, "#invited");
    EXPECT_TRUE(picker.isFolded(2));
    EXPECT_EQ(picker.shownPane(), joined.id());
    registry.removeNetwork(2);
    registry.addNetwork(2, "ThirdNet again");
    EXPECT_FALSE(picker.isFolded(2));
}

// A control+click asks, and acts on nothing itself: on a further network's server row to
// close that network, on a conversation to leave it; the first network's row is only shown.
TEST_F(NetworkGroupsTest, ControlClickOnAGroupsServerRowAsksToCloseItsNetwork) {
    PickerState& picker = registry.picker();
    std::vector<NetworkId> closing;
    std::vector<std::string> leaving;
    auto closeWatch = picker.closeNetworkRequested.connect(
        [&](NetworkId network) { closing.push_back(network); });
    auto leaveWatch =
        picker.leaveRequested.connect([&](Tpickeritem& record) { leaving.push_back(record.name); });
    struct Case {
        Tpickeritem* row;
        std::vector<NetworkId> closing;
        std::vector<std::string> leaving;
    };
    const Case cases[] = {
        {&thirdNet(), {2}, {}},
        {registry.serverMessages(), {2}, {}},
        {registry.findchannel(1, "#x"), {2}, {"#x"}},
        {&otherNet(), {2, 1}, {"#x"}},
    };
    for (const Case& c : cases) {
        picker.leftClick(indexOf(*c.row), true);
        EXPECT_EQ(closing, c.closing) << c.row->name;
        EXPECT_EQ(leaving, c.leaving) << c.row->name;
    }
    EXPECT_EQ(picker.shownPane(), registry.serverMessages()->id());
    EXPECT_EQ(registry.count(), 12u) << "nothing closed by the picker itself";
}

// With one network nothing folds and every row is listed.
TEST_F(RegistryTest, OneNetworkHasNoFoldMark) {
    registry.openchannel("#a");
    registry.openprivate("bob", "");
    PickerState& picker = registry.picker();
    std::vector<std::size_t> all(registry.count());
    std::iota(all.begin(), all.end(), std::size_t{0});
    EXPECT_EQ(picker.rows(), all);
    for (int y = 0; y < static_cast<int>(registry.count()) * 22; y += 11)
        for (int x = 0; x < 150; x += 3)
            EXPECT_EQ(picker.foldMarkAt(x, y, 150), std::nullopt) << x << "," << y;
}

TEST(TileLayout, TilesFillTheAreaInRowsThenTwoColumns) {
    using Rects = std::vector<PaneRect>;
    struct Case {
        int count;
        Rects rects;
    };
    const Case cases[] = {
        {1, {{0, 0, 801, 601}}},
        {2, {{0, 0, 801, 301}, {0, 301, 801, 300}}},
        {3, {{0, 0, 801, 200}, {0, 200, 801, 201}, {0, 401, 801, 200}}},
        {4, {{0, 0, 401, 301}, {0, 301, 401, 300}, {401, 0, 400, 301}, {401, 301, 400, 300}}},
        {5,
         {{0, 0, 401, 301},
          {0, 301, 401, 300},
          {401, 0, 400, 200},
          {401, 200, 400, 201},
          {401, 401, 400, 200}}},
        {6,
         {{0, 0, 401, 200},
          {0, 200, 401, 201},
          {0, 401, 401, 200},
          {401, 0, 400, 200},
          {401, 200, 400, 201},
          {401, 401, 400, 200}}},
        {7,
         {{0, 0, 401, 200},
          {0, 200, 401, 201},
          {0, 401, 401, 200},
          {401, 0, 400, 150},
          {401, 150, 400, 151},
          {401, 301, 400, 150},
          {401, 451, 400, 150}}},
        {8,
         {{0, 0, 401, 150},
          {0, 150, 401, 151},
          {0, 301, 401, 150},
          {0, 451, 401, 150},
          {401, 0, 400, 150},
          {401, 150, 400, 151},
          {401, 301, 400, 150},
          {401, 451, 400, 150}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tileLayout(c.count, 801, 601), c.rects) << c.count;
}

}  // namespace
}  // namespace nalvo::test
