#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitterHandle>

#include "core/chat/nick_list.h"
#include "gui/chat_view.h"
#include "gui/column_splitter.h"
#include "gui/conversation_pane.h"
#include "gui/conversations_fixture.h"
#include "gui/named_child.h"
#include "gui/tnicklistbox.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

class PaneTest : public ConversationsGuiTest {
  protected:
    std::unique_ptr<ConversationPane> makePane(Tpickeritem& record, NickListLook look = {}) {
        record.theme.nickList = look;
        auto pane = std::make_unique<ConversationPane>(
            ConversationPane::Parts{measurer, time, [] { return std::string("Me"); }}, record);
        pane->resize(500, 300);
        pane->show();
        return pane;
    }
};

TEST_F(PaneTest, EnterHandsOnLinesAndArrowsWalkTheHistory) {
    Tpickeritem& chat = registry.openprivate("bob", "");
    auto pane = makePane(chat);
    Ttextentry* entry = pane->entry();
    QSignalSpy lines(pane.get(), &ConversationPane::lineEntered);
    for (const char* text : {"A", "B", "C \\\\bloud", "   "}) {
        entry->setText(text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    // The blank line is neither sent nor stored, and stays in the box.
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines[2][0].value<std::uint64_t>(), chat.id());
    EXPECT_EQ(lines[2][1].value<std::string>(), "C \x02loud");
    EXPECT_EQ(chat.entry.lines().size(), 3u);
    EXPECT_EQ(entry->text(), "   ");

    const struct {
        Qt::Key key;
        const char* shows;
    } kWalk[] = {{Qt::Key_Up, "C \\\\bloud"},
                 {Qt::Key_Up, "B"},
                 {Qt::Key_Down, "B"},
                 {Qt::Key_Down, "C \\\\bloud"},
                 {Qt::Key_Down, ""}};
    for (const auto& step : kWalk) {
        QTest::keyClick(entry, step.key);
        EXPECT_EQ(entry->text(), step.shows);
    }
    // The numeric keypad's Enter sends too; no line break ever enters the box.
    entry->setText("D");
    QTest::keyClick(entry, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(lines.count(), 4);
    EXPECT_EQ(entry->text(), "");
}

TEST_F(PaneTest, EachKindHasItsLayout) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    Tpickeritem& chat = registry.openprivate("bob", "");
    Tpickeritem& dcc = registry.opendccchat("carl", "");
    auto channelPane = makePane(channel);
    auto chatPane = makePane(chat);
    auto dccPane = makePane(dcc);

    const struct {
        ConversationPane* pane;
        const char* title;
    } kTitles[] = {{channelPane.get(), "#nalvo: "},
                   {chatPane.get(), "Private Chat with bob"},
                   {dccPane.get(), "DCC Chat with carl"}};
    for (const auto& expected : kTitles) {
        auto* title = expected.pane->findChild<QLabel*>("titlebar");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), expected.title);
        EXPECT_EQ(title->height(), ConversationPane::kTitleHeight);
        EXPECT_EQ(title->width(), expected.pane->chatView()->width());
    }
    registry.setTitle(channel, "#nalvo: Welcome");
    channelPane->refreshTitle(channel);
    EXPECT_EQ(namedChild<QLabel>(*channelPane, "titlebar")->text(), "#nalvo: Welcome");

    // Channel: the nick list column right of the splitter, the control button at its foot.
    EXPECT_EQ(channelPane->rightColumn()->width(), ConversationPane::kColumnWidth);
    EXPECT_EQ(channelPane->rightColumn()->minimumWidth(), ConversationPane::kColumnMinimum);
    auto* control = channelPane->rightColumn()->findChild<QPushButton*>("controlbutton");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->height(), ConversationPane::kControlPanelHeight);
    EXPECT_EQ(control->width(), ConversationPane::kColumnWidth);
    EXPECT_TRUE(control->font().bold());
    EXPECT_EQ(control->mapTo(channelPane->rightColumn(), QPoint(0, control->height())).y(),
              channelPane->rightColumn()->height());
    // Chats: the nick's button and the entry fill the bottom row beside a 70-pixel control
    // button.
    auto* chatControl = chatPane->findChild<QPushButton*>("controlbutton");
    EXPECT_EQ(chatControl->width(), ConversationPane::kChatControlWidth);
    EXPECT_GE(chatControl->height(), ConversationPane::kChatRowMinimum);
    QToolButton* nick = chatPane->nickButton();
    EXPECT_TRUE(nick->isVisible());
    EXPECT_EQ(nick->width() + ConversationPane::kEntryGap + chatPane->entry()->width() +
                  chatControl->width(),
              chatPane->width());
    EXPECT_EQ(chatPane->nickList(), nullptr);

    QSignalSpy pressed(chatPane.get(), &ConversationPane::controlClicked);
    QTest::mouseClick(chatControl, Qt::LeftButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<std::uint64_t>(), chat.id());
}

TEST_F(PaneTest, PageKeysInTheEntryBoxScrollTheChatView) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    auto pane = makePane(channel);
    for (int i = 0; i < 200; ++i)
        registry.addline(channel, "line " + std::to_string(i), TextStyle::Other);
    pane->chatView()->flush();
    const Tchattext& view = *channel.chatview;
    const int bottom = view.scrollPosition();
    const int page = view.visibleLines();
    ASSERT_GT(page, 2);
    ASSERT_GT(bottom, 3 * page);

    Ttextentry* entry = pane->entry();
    entry->setText("half typed");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int position;
    } kSteps[] = {{Qt::Key_PageUp, Qt::NoModifier, bottom - page},
                  {Qt::Key_PageUp, Qt::ShiftModifier, bottom - 2 * page},
                  {Qt::Key_PageDown, Qt::ShiftModifier, bottom - page},
                  {Qt::Key_PageDown, Qt::NoModifier, bottom}};
    for (const auto& step : kSteps) {
        QTest::keyClick(entry, step.key, step.modifiers);
        EXPECT_EQ(view.scrollPosition(), step.position);
    }
    EXPECT_EQ(entry->text(), "half typed");
}

TEST_F(PaneTest, SplitterDoubleClickFitsTheNickColumn) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    auto pane = makePane(channel);
    NickList& nicks = *channel.nicklist;
    Tnicklistbox& list = *pane->nickList();
    auto widthOf = [&](const QString& text) { return list.fontMetrics().horizontalAdvance(text); };
    QSplitterHandle* handle = pane->splitter()->handle(1);

    // Few nicks fit the list's height; the widest decides.
    nicks.addMany({{'a', "amy"}, {'c', "averyveryverylongnickname"}, {'b', "bob"}});
    QTest::mouseDClick(handle, Qt::LeftButton);
    EXPECT_EQ(pane->rightColumn()->width(), widthOf("averyveryverylongnickname") + 15);

    // Too many nicks for the height: room for the scroll bar too.
    std::vector<NickList::Entry> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({'c', "user" + std::to_string(i)});
    nicks.clear();
    nicks.addMany(many);
    QTest::mouseDClick(handle, Qt::LeftButton);
    int widest = 0;
    for (const NickList::Entry& entry : many)
        widest = std::max(widest, widthOf(QString::fromStdString(entry.nick)));
    EXPECT_EQ(pane->rightColumn()->width(), widest + 15 + 12);
}

// The rows a grab of the list shows in the selection colour, as list rows.
std::vector<int> rowsDrawnSelected(Tnicklistbox& list, const QColor& selection) {
    const QImage shot = list.viewport()->grab().toImage();
    std::vector<int> rows;
    for (int y = 1; y < shot.height(); y += list.itemHeight())
        if (shot.pixelColor(shot.width() - 3, y) == selection)
            rows.push_back(list.topRow() + y / list.itemHeight());
    return rows;
}

NickListLook selectionLook() {
    NickListLook look;
    look.selectBackColor = Colour::rgb(200, 200, 0);
    return look;
}

TEST_F(PaneTest, NickListDrawsGroupsOwnNickAndSelection) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    NickListLook look;
    look.opBackColor = Colour::rgb(200, 0, 0);
    look.voiceBackColor = Colour::rgb(0, 200, 0);
    look.slimeBackColor = Colour::rgb(0, 0, 200);
    look.selectBackColor = Colour::rgb(200, 200, 0);
    look.meTextColor = Colour::rgb(255, 0, 255);
    auto pane = makePane(channel, look);
    NickList& nicks = *channel.nicklist;
    nicks.addMany({{'c', "zed"}, {'a', "amy"}, {'b', "bob"}, {'c', "me"}});
    Tnicklistbox& list = *pane->nickList();
    QCoreApplication::processEvents();

    ASSERT_EQ(nicks.count(), 4u);
    const QStringList shown = {list.rowText(0), list.rowText(1), list.rowText(2), list.rowText(3)};
    EXPECT_EQ(shown, (QStringList{"@amy", "+bob", "me", "zed"}));

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.rowRect(3).center());
    EXPECT_EQ(nicks.selectedNicks(), (std::vector<std::string>{"zed"}));

    const QImage shot = list.viewport()->grab().toImage();
    auto backAt = [&](int row) {
        return QColor(shot.pixel(list.width() - 3, row * list.itemHeight() + 1));
    };
    EXPECT_EQ(backAt(0), QColor(200, 0, 0));
    EXPECT_EQ(backAt(1), QColor(0, 200, 0));
    EXPECT_EQ(backAt(2), QColor(0, 0, 200));
    EXPECT_EQ(backAt(3), QColor(200, 200, 0)) << "selected";
    auto hasPixel = [&](int row, const QColor& colour) {
        for (int y = row * list.itemHeight(); y < (row + 1) * list.itemHeight(); ++y)
            for (int x = 0; x < 40; ++x)
                if (QColor(shot.pixel(x, y)) == colour) return true;
        return false;
    };
    EXPECT_TRUE(hasPixel(2, QColor(255, 0, 255))) << "the own nick, whatever its case";
    EXPECT_FALSE(hasPixel(3, QColor(255, 0, 255)));

    // A rename keeps the selection on the renamed user.
    nicks.rename("zed", "aaron");
    QCoreApplication::processEvents();
    EXPECT_EQ(nicks.selectedNicks(), (std::vector<std::string>{"aaron"}));
    EXPECT_EQ(rowsDrawnSelected(list, QColor(200, 200, 0)), std::vector<int>{nicks.find("aaron")});
}

// Joins, parts and rank changes: the list shows the members in order and the selection stays
// on the selected users, however the rows moved.
TEST_F(PaneTest, NickListFollowsJoinsPartsAndRanks) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    auto pane = makePane(channel, selectionLook());
    NickList& nicks = *channel.nicklist;
    Tnicklistbox& list = *pane->nickList();
    nicks.addMany({{'c', "dan"}, {'c', "eve"}, {'b', "bob"}});
    QCoreApplication::processEvents();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.rowRect(nicks.find("eve")).center());
    nicks.add('c', "cat");
    nicks.remove("dan");
    nicks.setStatus("eve", NickList::kOperator);
    nicks.addMany({{'c', "fay"}, {'a', "amy"}});
    nicks.add('c', "abe");
    QCoreApplication::processEvents();
    QStringList shown;
    for (int row = 0; row < static_cast<int>(nicks.count()); ++row)
        shown << list.rowText(row);
    EXPECT_EQ(shown, (QStringList{"@amy", "@eve", "+bob", "abe", "cat", "fay"}));
    EXPECT_EQ(rowsDrawnSelected(list, QColor(200, 200, 0)), std::vector<int>{1});
    EXPECT_EQ(nicks.selectedNicks(), (std::vector<std::string>{"eve"}));
}

// A netsplit: hundreds of members leave and come back between two passes of the event loop.
// The box shows the list as it now is, keeps the selection on its user and the scroll position.
TEST_F(PaneTest, NickListTakesANetsplitKeepingSelectionAndScroll) {
    Tpickeritem& channel = registry.openchannel("#nalvo");
    auto pane = makePane(channel, selectionLook());
    NickList& nicks = *channel.nicklist;
    Tnicklistbox& list = *pane->nickList();
    std::vector<NickList::Entry> members;
    for (int i = 0; i < 400; ++i)
        members.push_back({'c', "user" + std::to_string(1000 + i)});
    nicks.addMany(members);
    QCoreApplication::processEvents();
    list.verticalScrollBar()->setValue(300);
    ASSERT_EQ(list.topRow(), 300);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.rowRect(nicks.find("user1301")).center());
    ASSERT_EQ(nicks.selectedNicks(), (std::vector<std::string>{"user1301"}));

    for (int i = 0; i < 400; i += 2)
        nicks.remove("user" + std::to_string(1000 + i));
    for (int i = 0; i < 400; i += 2)
        nicks.add('c', "user" + std::to_string(1000 + i));
    nicks.setStatus("user1399", NickList::kOperator);
    QCoreApplication::processEvents();

    ASSERT_EQ(nicks.count(), 400u);
    EXPECT_EQ(list.rowText(0), "@user1399");
    EXPECT_EQ(list.rowText(1), "user1000");
    EXPECT_EQ(list.topRow(), 300);
    EXPECT_EQ(list.rowText(list.rowAt({5, 1})), "user1299") << "the same rows stay in view";
    EXPECT_EQ(nicks.selectedNicks(), (std::vector<std::string>{"user1301"}));
    EXPECT_EQ(rowsDrawnSelected(list, QColor(200, 200, 0)), std::vector<int>{302});

    // Half the channel leaves for good: the list scrolls back to show its last page full.
    for (int i = 0; i < 400; i += 2)
        nicks.remove("user" + std::to_string(1000 + i));
    QCoreApplication::processEvents();
    const int inView = list.viewport()->height() / list.itemHeight();
    EXPECT_EQ(list.verticalScrollBar()->maximum(), 200 - inView);
    EXPECT_EQ(list.topRow(), 200 - inView);
    EXPECT_EQ(list.rowText(list.rowAt({5, inView * list.itemHeight() - 1})), "user1397");
}

}  // namespace
}  // namespace nalvo::test
