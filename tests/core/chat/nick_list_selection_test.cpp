#include <gtest/gtest.h>

#include "core/chat/nick_list.h"
#include "core/chat/nick_list_selection.h"

namespace nalvo {
namespace {

using Strings = std::vector<std::string>;
using Step = NickListSelection::Step;

// One user action: a press, a drag, a right press, a key step, Space, Ctrl+A or typed letters.
struct Action {
    enum Kind { Press, Drag, Menu, Key, Space, All, Type } kind;
    int row = 0;  // the row pressed, dragged over or right-clicked
    Step step = Step::Up;
    bool control = false;
    bool shift = false;
    const char* typed = "";
};

Action press(int row, bool control = false, bool shift = false) {
    return {Action::Press, row, Step::Up, control, shift};
}
Action drag(int row) {
    return {Action::Drag, row};
}
Action menu(int row) {
    return {Action::Menu, row};
}
Action key(Step step, bool control = false, bool shift = false) {
    return {Action::Key, 0, step, control, shift};
}
Action type(const char* typed) {
    return {Action::Type, 0, Step::Up, false, false, typed};
}

void perform(NickListSelection& selection, const Action& action) {
    const NickListSelection::Keys keys{action.control, action.shift};
    switch (action.kind) {
        case Action::Press:
            return selection.press(action.row, keys);
        case Action::Drag:
            return selection.dragTo(action.row);
        case Action::Menu:
            return selection.pressForMenu(action.row);
        case Action::Key:
            return selection.step(action.step, 2, keys);
        case Action::Space:
            return selection.selectCurrent(keys);
        case Action::All:
            return selection.selectAll();
        case Action::Type:
            return selection.selectTyped(action.typed);
    }
}

// Rows: @amy, +bob, cat, dan, eve, fay; a page is 2 rows.
TEST(NickListSelection, MouseAndKeysSelectAsInAFileList) {
    const struct {
        const char* what;
        std::vector<Action> actions;
        Strings selected;
        const char* current;
    } kCases[] = {
        {"a click selects one", {press(1), press(3)}, {"dan"}, "dan"},
        {"Ctrl+click toggles", {press(1), press(3, true), press(1, true)}, {"dan"}, "bob"},
        {"Shift+click selects from the anchor",
         {press(4), press(1, false, true)},
         {"bob", "cat", "dan", "eve"},
         "bob"},
        {"a second Shift+click keeps the anchor",
         {press(2), press(5, false, true), press(0, false, true)},
         {"amy", "bob", "cat"},
         "amy"},
        {"Ctrl+Shift+click adds a range",
         {press(0), press(3, true), press(5, true, true)},
         {"amy", "dan", "eve", "fay"},
         "fay"},
        {"a click below the nicks clears", {press(2), press(-1)}, {}, "cat"},
        {"a drag extends from the pressed nick",
         {press(1), drag(4), drag(2)},
         {"bob", "cat"},
         "cat"},
        {"a drag past the end stops at the last", {press(4), drag(99)}, {"eve", "fay"}, "fay"},
        {"a Ctrl drag adds to the selection",
         {press(0), press(2, true), drag(3)},
         {"amy", "cat", "dan"},
         "dan"},
        {"a right click on a nick not selected selects it alone",
         {press(1), menu(3)},
         {"dan"},
         "dan"},
        {"a right click on a selected nick keeps the selection",
         {press(1), press(2, false, true), menu(2)},
         {"bob", "cat"},
         "cat"},
        {"Down then Shift+Down",
         {press(1), key(Step::Down), key(Step::Down, false, true)},
         {"cat", "dan"},
         "dan"},
        {"no current nick: a step starts at the top", {key(Step::Down)}, {"amy"}, "amy"},
        {"Up stops at the top", {press(0), key(Step::Up)}, {"amy"}, "amy"},
        {"pages and ends",
         {press(1), key(Step::PageDown), key(Step::End, false, true)},
         {"dan", "eve", "fay"},
         "fay"},
        {"PageUp and Home",
         {press(5), key(Step::PageUp), key(Step::Home, false, true)},
         {"amy", "bob", "cat", "dan"},
         "amy"},
        {"Ctrl moves without selecting; Ctrl+Space toggles",
         {press(1), key(Step::Down, true), key(Step::Down, true), {Action::Space, 0, {}, true}},
         {"bob", "dan"},
         "dan"},
        {"Ctrl+A", {press(1), {Action::All}}, {"amy", "bob", "cat", "dan", "eve", "fay"}, "bob"},
        {"a typed letter finds a nick, whatever its rank", {press(3), type("A")}, {"amy"}, "amy"},
        {"more letters go on from the current nick",
         {press(1), type("d"), type("da")},
         {"dan"},
         "dan"},
        {"nothing begins with them: no change", {press(2), type("zz")}, {"cat"}, "cat"},
    };
    for (const auto& c : kCases) {
        NickList list;
        list.addMany(
            {{'c', "fay"}, {'c', "eve"}, {'c', "dan"}, {'c', "cat"}, {'b', "bob"}, {'a', "amy"}});
        NickListSelection selection(list);
        for (const Action& action : c.actions)
            perform(selection, action);
        EXPECT_EQ(list.selectedNicks(), c.selected) << c.what;
        ASSERT_GE(selection.current(), 0) << c.what;
        EXPECT_EQ(list.at(static_cast<std::size_t>(selection.current())).nick, c.current) << c.what;
    }
}

// Members join, leave and change rank between two clicks: the anchor and the current nick stay
// on their users, so Shift+click and the keys go on from where the user left them.
TEST(NickListSelection, AnchorAndCurrentFollowTheirUsers) {
    NickList list;
    list.addMany({{'c', "cat"}, {'c', "dan"}, {'c', "eve"}, {'c', "fay"}});
    NickListSelection selection(list);
    int signals = 0;
    auto watch = list.selectionChanged.connect([&] { ++signals; });
    selection.press(list.find("dan"), {});
    list.addMany({{'c', "abe"}, {'c', "ann"}});
    list.setStatus("fay", NickList::kOperator);  // @fay, abe, ann, cat, dan, eve
    selection.press(list.find("abe"), {false, true});
    EXPECT_EQ(list.selectedNicks(), (Strings{"abe", "ann", "cat", "dan"}));
    EXPECT_EQ(selection.current(), list.find("abe"));
    selection.step(Step::Down, 1, {});
    EXPECT_EQ(list.selectedNicks(), Strings{"ann"});
    EXPECT_EQ(signals, 3) << "one signal per user action, however many rows it touched";

    // The current user leaves: the next step starts at the top again.
    list.remove("ann");
    EXPECT_EQ(selection.current(), -1);
    selection.step(Step::Down, 1, {});
    EXPECT_EQ(list.selectedNicks(), Strings{"fay"});

    // The same letter typed again walks the nicks that begin with it, round to the top.
    list.add('c', "aly");  // @fay, abe, aly, cat, dan, eve
    Strings found;
    for (int i = 0; i < 3; ++i) {
        selection.selectTyped("a");
        found.push_back(list.selectedNicks().at(0));
    }
    EXPECT_EQ(found, (Strings{"abe", "aly", "abe"}));
}

}  // namespace
}  // namespace nalvo
