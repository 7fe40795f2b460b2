#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

#include "core/chat/nick_list.h"
#include "gui/tnicklistbox.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Thirty members n00..n29 in a box ten rows high.
class NickListBox : public ::testing::Test {
  protected:
    NickListBox()
        : box(
              nicks, [] { return std::string("me"); }, NickListLook{}) {
        std::vector<NickList::Entry> members;
        for (int i = 0; i < 30; ++i)
            members.push_back({'c', (i < 10 ? "n0" : "n") + std::to_string(i)});
        nicks.addMany(members);
        box.resize(150, box.itemHeight() * 10);
        box.show();
        QCoreApplication::processEvents();
    }
    QPoint rowPoint(int row) const { return box.rowRect(row).center(); }
    static Strings range(int first, int last) {
        Strings out;
        for (int i = first; i <= last; ++i)
            out.push_back((i < 10 ? "n0" : "n") + std::to_string(i));
        return out;
    }

    NickList nicks;
    Tnicklistbox box;
};

// What the mouse and the keys do to the selection and the rows in view, step by step.
TEST_F(NickListBox, ClicksAndKeysSelectAndKeepTheCurrentNickInView) {
    const struct {
        const char* what;
        int row;  // a click on this row, or -1 for the key
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Strings selected;
        int top;
    } kSteps[] = {
        {"click", 2, {}, {}, {"n02"}, 0},
        {"Ctrl+click", 4, {}, Qt::ControlModifier, {"n02", "n04"}, 0},
        {"Shift+click from the last clicked", 6, {}, Qt::ShiftModifier, range(4, 6), 0},
        {"Down", -1, Qt::Key_Down, {}, {"n07"}, 0},
        {"Shift+End", -1, Qt::Key_End, Qt::ShiftModifier, range(7, 29), 20},
        {"Home", -1, Qt::Key_Home, {}, {"n00"}, 0},
        {"PageDown goes a page", -1, Qt::Key_PageDown, {}, {"n10"}, 1},
        {"Shift+Up", -1, Qt::Key_Up, Qt::ShiftModifier, range(9, 10), 1},
        {"Ctrl+PageDown moves only the current nick", -1, Qt::Key_PageDown, Qt::ControlModifier,
         range(9, 10), 10},
        {"Ctrl+Space adds it", -1, Qt::Key_Space, Qt::ControlModifier, {"n09", "n10", "n19"}, 10},
        {"Ctrl+A", -1, Qt::Key_A, Qt::ControlModifier, range(0, 29), 10},
        {"Shift+PageUp from the anchor", -1, Qt::Key_PageUp, Qt::ShiftModifier, range(9, 19), 9},
    };
    for (const auto& step : kSteps) {
        if (step.row >= 0)
            QTest::mouseClick(box.viewport(), Qt::LeftButton, step.modifiers, rowPoint(step.row));
        else
            QTest::keyClick(&box, step.key, step.modifiers);
        EXPECT_EQ(nicks.selectedNicks(), step.selected) << step.what;
        EXPECT_EQ(box.topRow(), step.top) << step.what;
    }
    // Letters typed one after the other find the nick that begins with them.
    QTest::keyClicks(&box, "N2");
    EXPECT_EQ(nicks.selectedNicks(), Strings{"n20"});
    EXPECT_EQ(box.topRow(), 11);
}

// A right click on a nick not selected selects it alone before the menu is asked for; on a
// selected nick it keeps the whole selection. The menu is asked for at the clicked point.
TEST_F(NickListBox, RightClickSelectsForTheMenu) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(&box, &QWidget::customContextMenuRequested);
    auto rightClick = [&](int row) {
        QTest::mousePress(box.viewport(), Qt::RightButton, {}, rowPoint(row));
        QContextMenuEvent event(QContextMenuEvent::Mouse, rowPoint(row),
                                box.viewport()->mapToGlobal(rowPoint(row)));
        QCoreApplication::sendEvent(box.viewport(), &event);
        QTest::mouseRelease(box.viewport(), Qt::RightButton, {}, rowPoint(row));
    };
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, rowPoint(1));
    rightClick(5);
    EXPECT_EQ(nicks.selectedNicks(), Strings{"n05"});
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(7));
    rightClick(6);
    EXPECT_EQ(nicks.selectedNicks(), range(5, 7));
    ASSERT_EQ(menus.count(), 2);
    EXPECT_EQ(menus[1][0].toPoint(), rowPoint(6));
}

// A drag selects from the pressed nick and, past the bottom edge, scrolls on; the wheel
// scrolls without touching the selection.
TEST_F(NickListBox, DragAndWheelScroll) {
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, rowPoint(3));
    auto dragTo = [&](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, box.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(box.viewport(), &move);
    };
    dragTo(rowPoint(6));
    EXPECT_EQ(nicks.selectedNicks(), range(3, 6));
    for (int i = 0; i < 3; ++i)
        dragTo(QPointF(20, box.viewport()->height() + 5));
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, rowPoint(9));
    EXPECT_EQ(box.topRow(), 3);
    EXPECT_EQ(nicks.selectedNicks(), range(3, 12));

    const QPointF at(20, 20);
    QWheelEvent wheel(at, box.viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box.viewport(), &wheel);
    EXPECT_GT(box.topRow(), 3);
    EXPECT_EQ(box.rowText(box.rowAt({5, 1})), QString::fromStdString(range(0, 29)[box.topRow()]));
    EXPECT_EQ(nicks.selectedNicks(), range(3, 12));
}

// Gathers what a widget is painted over.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Members come and go: the box is painted again from the first row in view that changed down
// to its bottom (the rows after a join or a part move), and the scroll range follows the
// count, while churn below the view leaves the shown rows alone.
TEST_F(NickListBox, RepaintsTheRowsInViewThatChanged) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const struct {
        const char* what;
        std::function<void()> change;
        int fromRow;  // -1: nothing painted
        int count;
    } kCases[] = {
        {"joins below the view", [&] { nicks.add('c', "zz1"), nicks.add('c', "zz2"); }, -1, 32},
        {"a part below the view", [&] { nicks.remove("n20"); }, -1, 31},
        {"a join at the top", [&] { nicks.add('c', "a"); }, 0, 32},
        {"a member below the view gets ops", [&] { nicks.setStatus("zz1", 'a'); }, 0, 32},
        {"a part in the middle", [&] { nicks.remove("n03"); }, 5, 31},
        {"the row drawn in part leaves", [&] { nicks.remove("n07"); }, 8, 30},
        {"a nick in view is selected", [&] { nicks.setSelected(3, true); }, 3, 30},
        {"all leave", [&] { nicks.clear(); }, 0, 0},
    };
    box.resize(150, box.itemHeight() * 9 - 3);  // the ninth row drawn in part
    QCoreApplication::processEvents();
    for (const auto& c : kCases) {
        PaintWatch watch(*box.viewport());
        c.change();
        // One pass catches the box up with the list, the next delivers the paint it asked for.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (c.fromRow < 0) {
            EXPECT_TRUE(watch.painted.isEmpty()) << c.what;
        } else {
            const int top = box.rowRect(c.fromRow).top();
            EXPECT_TRUE(watch.painted.contains(
                QRect(0, top, box.viewport()->width(), box.viewport()->height() - top)))
                << c.what;
        }
        EXPECT_EQ(box.verticalScrollBar()->maximum(), std::max(0, c.count - 8)) << c.what;
    }
}

// A screen reader finds the nicks as list items with their text, place and selection, and
// the items follow members who leave.
TEST_F(NickListBox, ScreenReadersSeeTheNicks) {
    nicks.setSelected(1, true);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 30);
    QAccessibleInterface* second = list->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), "n01");
    EXPECT_TRUE(second->state().selected);
    EXPECT_FALSE(list->child(2)->state().selected);
    EXPECT_EQ(list->indexOfChild(second), 1);
    const QRect place = second->rect();
    EXPECT_EQ(list->childAt(place.center().x(), place.center().y()), second);
    EXPECT_TRUE(list->child(25)->state().offscreen);  // below the ten rows in view
    const QAccessible::Id gone = QAccessible::uniqueId(list->child(25));

    for (int i = 20; i < 30; ++i)
        nicks.remove("n" + std::to_string(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(list->childCount(), 20);
    EXPECT_EQ(list->child(25), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(gone), nullptr);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "n01");
}

// A member the server says is away is drawn in a colour half way to the background; the
// tool tip and a screen reader's description tell what the server said of the member.
TEST_F(NickListBox, AwayMembersAreDimmedAndTheirDetailsShowOnHover) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // White text on black: an away nick's pixels are no brighter than the grey half way.
    const auto brightest = [&](int row) {
        const QImage shown = box.viewport()->grab(box.rowRect(row)).toImage();
        int most = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                most = std::max(most, qGray(shown.pixel(x, y)));
        return most;
    };
    nicks.setAway("n01", true);
    EXPECT_GT(brightest(0), 128);
    EXPECT_LE(brightest(1), 128);
    EXPECT_GT(brightest(1), 0) << "the nick is still drawn";
    nicks.setAway("n01", false);
    EXPECT_GT(brightest(1), 128);

    nicks.setAddress("n02", "u@new.host");
    nicks.setAccount("n02", "acct");
    nicks.setAway("n02", true);
    const QString details = "n02\nu@new.host\nLogged in as acct\nAway";
    QHelpEvent hover(QEvent::ToolTip, rowPoint(2), box.viewport()->mapToGlobal(rowPoint(2)));
    QCoreApplication::sendEvent(box.viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), details);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->child(2)->text(QAccessible::Description), details);
    EXPECT_EQ(list->child(3)->text(QAccessible::Description), "n03");
}

// A bot is set apart in its row (in italics) and its details say so; the mark goes with it.
TEST_F(NickListBox, BotsAreSetApartAndTheirDetailsSaySo) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const auto row = [&](int index) { return box.viewport()->grab(box.rowRect(index)).toImage(); };
    const QImage plain = row(1);
    const QImage neighbour = row(2);
    nicks.setBot("n01", true);
    EXPECT_NE(row(1), plain);
    EXPECT_EQ(row(2), neighbour);
    EXPECT_EQ(box.rowDetails(1), "n01\nBot");
    nicks.setBot("n01", false);
    EXPECT_EQ(row(1), plain);
    EXPECT_EQ(box.rowDetails(1), "n01");
}
}  // namespace
}  // namespace nalvo::test
