/*
 * Checks the conversation picker against the main area it drives. It covers rows drawn bold or
 * framed by state, a poster image colouring them, left clicks showing a pane and right clicks
 * tiling panes. It also covers frame strips around a pointed tile, scrolling, and panes going away
 * when their conversations close. The fixture builds one picker and one main area over the shared
 * registry. Tests act with real mouse events at row points, or call the picker state directly,
 * then read widget geometry and grabbed pixels.
 */
#include <QImage>
#include <QToolButton>

#include "core/chat/tile_layout.h"
#include "gui/conversation_pane.h"
#include "gui/conversations_fixture.h"
#include "gui/main_area.h"
#include "gui/tpickerpanel.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

// The row rectangles and the ink probe assume the picker is exactly this wide.
constexpr int kPickerWidth = 150;

class PickerTest : public ConversationsGuiTest {
  protected:
    PickerTest() {
        // Fourteen rows fit, so the scroll buttons stay hidden until a test shrinks the picker.
        picker.resize(kPickerWidth, PickerState::kRowHeight * 14);
        area.resize(600, 400);
        picker.show();
        area.show();
    }

    // Moving first hovers the row before a press, as a real pointer would.
    void moveTo(const Tpickeritem& record) { QTest::mouseMove(&picker, rowPoint(record)); }
    void click(const Tpickeritem& record, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {}) {
        moveTo(record);
        QTest::mouseClick(&picker, button, modifiers, rowPoint(record));
    }
    // A row's place on screen is its index minus the top row. For example, index 5 with top row 2
    // sits at y = 3 * kRowHeight.
    QRect rowRect(const Tpickeritem& record) const {
        const auto row = static_cast<int>(indexOf(record) - registry.picker().topRow());
        return {0, row * PickerState::kRowHeight, kPickerWidth, PickerState::kRowHeight};
    }
    /// Pixels of a row's caption darker than the background: more for a bold caption.
    int ink(const QImage& shot, const Tpickeritem& record) const {
        // The inset keeps the row's frame edges out of the count, so only caption pixels differ
        // between rows.
        const QRect rect = rowRect(record).adjusted(35, 3, -20, -3);
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) ++dark;
        return dark;
    }

    // The picker and the area share the fixture's registry, so picker clicks change which panes
    // the area shows.
    TPickerpanel picker{registry};
    // The nick callback always answers "me"; the last dependency is left null.
    MainArea area{{registry, measurer, time, settings,
                   [](std::uint64_t) { return std::string("me"); }, nullptr}};
};

TEST_F(PickerTest, NewTextIsBoldAndEachStateHasItsFrame) {
    Tpickeritem& seen = registry.openchannel("#same");
    Tpickeritem& unseen = registry.openchannel("#same");
    Tpickeritem& hover = registry.openprivate("bob", "");
    Tpickeritem& tiled = registry.openprivate("carl", "");
    Tpickeritem& hidden = registry.opendccchat("dave", "");
    // seen becomes the shown pane; right-clicking carl then tiles the two together.
    click(seen);
    moveTo(tiled);
    QTest::mouseClick(&picker, Qt::RightButton, {}, rowPoint(tiled));  // seen and carl tile
    Tpickeritem& shown = *registry.serverMessages();
    // Showing the server messages over the tiles leaves seen and carl tiled without either being
    // the shown pane.
    registry.picker().leftClick(indexOf(shown));  // over the tiles
    moveTo(hover);
    ASSERT_TRUE(seen.isTile());
    ASSERT_EQ(hover.pickerstate, RowState::Hover);

    const QImage shot = picker.grab().toImage();
    // unseen was never clicked, so it keeps its new text. Ten dark pixels is the margin taken as
    // bold.
    EXPECT_GT(ink(shot, unseen), ink(shot, seen) + 10) << "the unseen channel is drawn bold";

    const QPalette& colours = picker.palette();
    // Each case reads one pixel at an offset from a row's top-left. Shown has its Highlight edge,
    // hover its Mid frame one pixel in, tiled its Dark top shadow, and hidden no frame, only
    // Window.
    const struct {
        const Tpickeritem* record;
        QPoint inRow;
        QColor colour;
    } kFrames[] = {
        {&shown, {0, 0}, colours.color(QPalette::Highlight)},
        {&hover, {1, 1}, colours.color(QPalette::Mid)},
        {&tiled, {0, 0}, colours.color(QPalette::Dark)},  // pressed: shadow on top
        {&hidden, {0, 0}, colours.color(QPalette::Window)},
        {&hidden, {1, 1}, colours.color(QPalette::Window)},
    };
    for (const auto& frame : kFrames) {
        const QPoint at = rowRect(*frame.record).topLeft() + frame.inRow;
        EXPECT_EQ(shot.pixel(at), frame.colour.rgb()) << frame.record->name;
    }
}

// A poster's bottom row gives the picker its colours; a white sixth pixel leaves the picture
// unstretched. No poster brings the desktop's colours back.
TEST_F(PickerTest, APosterColoursTheRows) {
    Tpickeritem& channel = registry.openchannel("#c");
    Tpickeritem& other = registry.openprivate("bob", "");
    click(channel);
    // A 40x30 picture. Its last row, y = 29, carries the colour list in the first seven pixels;
    // the rest is the green fill that unshown rows let through.
    QImage poster(40, 30, QImage::Format_RGB32);
    poster.fill(QColor(10, 60, 10));
    const QColor row[] = {Qt::black,           QColor(1, 2, 3),   QColor(200, 30, 30),
                          QColor(250, 250, 0), QColor(0, 0, 250), Qt::white,
                          QColor(0, 250, 250)};
    for (int x = 0; x < 7; ++x)
        poster.setPixelColor(x, 29, row[x]);
    const std::filesystem::path file = folder / "poster.png";
    ASSERT_TRUE(poster.save(QString::fromStdString(file.string())));

    picker.setPoster(file);
    QImage shot = picker.grab().toImage();
    // x = 145, y = 5 inside the shown row, which takes the third colour of the list.
    const QPoint inShown = rowRect(channel).topLeft() + QPoint(kPickerWidth - 5, 5);
    EXPECT_EQ(shot.pixelColor(inShown), QColor(200, 30, 30));
    // Other rows show the poster behind them.
    EXPECT_EQ(shot.pixelColor(rowRect(other).topLeft() + QPoint(kPickerWidth - 5, 5)),
              QColor(10, 60, 10));
    EXPECT_EQ(picker.poster().height(), 29);  // without its colour row

    picker.setPoster(std::nullopt);
    shot = picker.grab().toImage();
    EXPECT_EQ(shot.pixelColor(inShown), picker.palette().color(QPalette::Base));
}

TEST_F(PickerTest, LeftClickShowsThePaneAndControlClickAsksToLeave) {
    Tpickeritem& first = registry.openchannel("#first");
    Tpickeritem& channel = registry.openchannel("#nalvo");
    const std::uint64_t id = channel.id();
    // A plain click shows the channel alone over the whole area, clears its new text and hides the
    // first channel's page.
    click(channel);
    ConversationPane* pane = area.paneOf(id);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(pane->geometry(), area.rect());
    EXPECT_FALSE(channel.newtext);
    EXPECT_TRUE(area.pageOf(first.id())->isHidden());

    // Leaving is the commands' work (the main window test shows it): the row asks for it.
    std::vector<std::string> asked;
    auto watch = registry.picker().leaveRequested.connect(
        [&](Tpickeritem& record) { asked.push_back(record.name); });
    // Control+click reaches the listener once, with the row's name.
    click(channel, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(asked, std::vector<std::string>{"#nalvo"});

    // On a fixed entry control+click is a plain click.
    click(registry.at(0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(registry.picker().shownPane(), registry.at(0).id());
}

TEST_F(PickerTest, RightClicksTileThePanesInTheLayoutsRectangles) {
    std::vector<Tpickeritem*> records = {&registry.openchannel("#a"), &registry.openchannel("#b"),
                                         &registry.openprivate("bob", "")};
    // The left click shows #a, then two right clicks add #b and bob as tiles; the i-th record
    // takes the layout's i-th rectangle.
    click(*records[0]);
    click(*records[1], Qt::RightButton);
    click(*records[2], Qt::RightButton);

    const std::vector<PaneRect> rects = tileLayout(3, area.width(), area.height());
    for (std::size_t i = 0; i < records.size(); ++i) {
        QWidget* pane = area.pageOf(records[i]->id());
        const PaneRect& r = rects[i];
        EXPECT_FALSE(pane->isHidden()) << i;
        EXPECT_EQ(pane->geometry(), QRect(r.x, r.y, r.width, r.height)) << i;
    }

    // Pointing at a tiled row frames its pane; leaving the picker hides the frame.
    settings.misc.tileFrameColor = Colour::rgb(255, 0, 0).value;
    moveTo(*records[1]);
    // QRect right() is left + width - 1 and bottom() is top + height - 1, so a 2-pixel strip on
    // those edges starts one pixel earlier.
    const QRect tile(rects[1].x, rects[1].y, rects[1].width, rects[1].height);
    const QList<QWidget*> strips = area.findChildren<QWidget*>("tileframe");
    // Four strips, one per edge, each 2 pixels thick. Their order is not fixed, so the test checks
    // membership.
    ASSERT_EQ(strips.size(), 4);
    QList<QRect> edges;
    for (QWidget* strip : strips) {
        EXPECT_FALSE(strip->isHidden());
        EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(255, 0, 0));
        edges.append(strip->geometry());
    }
    const QList<QRect> expected = {{tile.left(), tile.top(), tile.width(), 2},
                                   {tile.right() - 1, tile.top(), 2, tile.height()},
                                   {tile.left(), tile.top(), 2, tile.height()},
                                   {tile.left(), tile.bottom() - 1, tile.width(), 2}};
    for (const QRect& edge : expected)
        EXPECT_TRUE(edges.contains(edge)) << edge.x() << "," << edge.y();
    // A Leave event sent straight to the picker stands for the pointer leaving it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picker, &leave);
    for (QWidget* strip : strips)
        EXPECT_TRUE(strip->isHidden());

    // Untiling one of three leaves two tiles of half the height.
    click(*records[0], Qt::RightButton);
    const std::vector<PaneRect> two = tileLayout(2, area.width(), area.height());
    EXPECT_TRUE(area.pageOf(records[0]->id())->isHidden());
    EXPECT_EQ(area.pageOf(records[2]->id())->geometry(),
              QRect(two[1].x, two[1].y, two[1].width, two[1].height));
}

TEST_F(PickerTest, PanesGoSafelyWhenTheirConversationsClose) {
    // A line typed in a conversation may close it (leaving a channel): the pane goes while
    // its entry box is still handling the key.
    QObject::connect(&area, &MainArea::lineEntered, [this](std::uint64_t id, const std::string&) {
        // Closes the conversation from inside lineEntered, while the entry's key press is still
        // being handled.
        if (Tpickeritem* record = registry.findbypanel(id))
            registry.closeconversation(*record, false);
    });
    Tpickeritem& chat = registry.openprivate("bob", "");
    const std::uint64_t chatId = chat.id();
    click(chat);
    Ttextentry* entry = area.paneOf(chatId)->entry();
    entry->setText("/leave");
    QTest::keyClick(entry, Qt::Key_Return);
    // Both the registry row and the area's page are gone as soon as the key click returns.
    EXPECT_EQ(registry.findbypanel(chatId), nullptr);
    EXPECT_EQ(area.pageOf(chatId), nullptr);
    // Runs the events queued during the close before the next part reuses the area.
    QApplication::processEvents();

    // The connection went down with three tiles: every pane goes, the first row is shown.
    std::vector<std::uint64_t> ids;
    for (const char* name : {"#a", "#b", "#c"})
        ids.push_back(registry.openchannel(name).id());
    click(*registry.findbypanel(ids[0]));
    click(*registry.findbypanel(ids[1]), Qt::RightButton);
    click(*registry.findbypanel(ids[2]), Qt::RightButton);
    // Keep leaves the fixed entries; the three tiled channels go with their panes.
    registry.closeall(ConversationRegistry::FixedEntries::Keep);
    // Showing row 0 afterwards must lay it over the whole area with no tiles left.
    registry.picker().leftClick(0);
    for (std::uint64_t id : ids)
        EXPECT_EQ(area.pageOf(id), nullptr);
    EXPECT_FALSE(area.pageOf(registry.at(0).id())->isHidden());
    EXPECT_EQ(area.pageOf(registry.at(0).id())->geometry(), area.rect());
    QApplication::processEvents();
}

TEST_F(PickerTest, ScrollButtonsShowOnlyWhenRowsOverflow) {
    auto* up = picker.findChild<QToolButton*>("scrollerUp");
    auto* down = picker.findChild<QToolButton*>("scrollerDown");
    ASSERT_TRUE(up && down);
    EXPECT_TRUE(up->isHidden());
    EXPECT_TRUE(down->isHidden());

    // Four rows high: the rows overflow and both buttons show.
    picker.resize(kPickerWidth, PickerState::kRowHeight * 4);
    EXPECT_FALSE(up->isHidden());
    EXPECT_FALSE(down->isHidden());
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    // Each down click moves the top row by one: 0, 1, 2.
    EXPECT_EQ(registry.picker().topRow(), 2u);
    // Rows are addressed from the top row: the first visible row is now "Public Chat".
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(50, 5));
    // y = 5 lies in the first visible row, so the click hits index 2.
    EXPECT_EQ(registry.picker().shownPane(), registry.at(2).id());

    // There is room for all rows again, but up stays visible until two clicks bring the top row
    // back to 0.
    picker.resize(kPickerWidth, PickerState::kRowHeight * 14);
    EXPECT_FALSE(up->isHidden()) << "the top row is not 0 yet";
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_TRUE(up->isHidden());
}

TEST_F(PickerTest, ShownConversationsEntryTakesTheFocus) {
    Tpickeritem& chat = registry.openprivate("bob", "");
    // Focus only lands in an active window, so the test waits for activation before showing the
    // chat.
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    registry.picker().leftClick(indexOf(chat));
    EXPECT_TRUE(area.paneOf(chat.id())->entry()->hasFocus());
}

}  // namespace
}  // namespace nalvo::test
