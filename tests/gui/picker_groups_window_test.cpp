#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>

#include "gui/connect_page.h"
#include "gui/networks_window.h"
#include "gui/raw_console_panel.h"
#include "gui/shots.h"

namespace nalvo::test {
namespace {

/// The picker's rows as painted: captions, fold marks and the ink in them.
class PickerGroupsWindowTest : public NetworksWindowTest {
  protected:
    QRect foldMark(int place) const {
        const int right = picker->width() - PickerState::kFoldMarkRightMargin;
        return {right - PickerState::kFoldMarkWidth, row(place).top() + 3,
                PickerState::kFoldMarkWidth, PickerState::kRowHeight - 6};
    }
    QRect caption(int place) const {
        return row(place).adjusted(
            35, 3, -PickerState::kFoldMarkRightMargin - PickerState::kFoldMarkWidth, -3);
    }
    /// Pixels darker than the background: a caption has some, a bold one more, a fold mark
    /// some, an empty place none.
    static int ink(const QImage& shot, const QRect& rect) {
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) ++dark;
        return dark;
    }
    QImage paintedPicker() const { return picker->grab().toImage(); }
    void clickFoldMark(int place) {
        QTest::mouseClick(picker, Qt::LeftButton, {}, foldMark(place).center());
    }
};

TEST_F(PickerGroupsWindowTest, OneNetworkPaintsTheSectionsWithoutFoldMarks) {
    ASSERT_NE(picker, nullptr);
    const QImage shot = paintedPicker();
    const ConversationRegistry& conversations = client->conversations();
    ASSERT_EQ(conversations.count(), 7u);
    for (int place = 0; place < 7; ++place) {
        EXPECT_GT(ink(shot, caption(place)), 0) << place;
        EXPECT_EQ(ink(shot, foldMark(place)), 0) << place;
    }
    EXPECT_EQ(ink(shot, row(7).adjusted(0, 0, -PickerState::kFoldMarkRightMargin, 0)), 0);
    EXPECT_EQ(window->windowTitle(), "NalvoIRC v2.10b3");
    EXPECT_TRUE(window->findChild<QLabel*>("networkInView")->isHidden());
    saveShot(*window, "picker_one_network.png");
}

TEST_F(PickerGroupsWindowTest, ASecondNetworkIsAGroupThatFoldsUnderItsServerRow) {
    ASSERT_NE(picker, nullptr);
    FakeStreamSocket* other = openOtherNet();
    ConversationRegistry& conversations = client->conversations();
    Network& otherNet = client->networkAt(1);
    Tpickeritem& otherServer = *otherNet.conversations().serverMessages();
    Tpickeritem* otherChannel = otherNet.conversations().findchannel("#C");
    ASSERT_NE(otherChannel, nullptr);
    const int header = placeOf(otherServer);
    ASSERT_EQ(header, 7);
    ASSERT_EQ(conversations.count(), 10u);  // OtherNet, #C and bob follow the sections

    // Its server messages are on show: the window names the network.
    auto* label = window->findChild<QLabel*>("networkInView");
    auto* raw = window->findChild<SettingsPages*>()->connectPage()->rawConsole();
    EXPECT_EQ(window->windowTitle(), "NalvoIRC v2.10b3 - OtherNet");
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "OtherNet: connected");
    EXPECT_EQ(raw->title(), "Raw Console - OtherNet");

    QImage shot = paintedPicker();
    for (int place = 0; place < 10; ++place) {
        EXPECT_GT(ink(shot, caption(place)), 0) << place;
        EXPECT_EQ(ink(shot, foldMark(place)) > 0, place == header) << place;
    }
    saveShot(*window, "picker_two_networks.png");

    // The user reads the new conversations, then clicks a row of the first network: the
    // window names that one, and the raw console follows.
    for (const Tpickeritem* record : {otherChannel, otherNet.conversations().findprivate("bob"),
                                      conversations.findchannel("#c")})
        QTest::mouseClick(picker, Qt::LeftButton, {}, row(placeOf(*record)).center());
    EXPECT_EQ(window->windowTitle(), "NalvoIRC v2.10b3 - irc.example.net");
    EXPECT_EQ(label->text(), "irc.example.net: connected");
    EXPECT_EQ(raw->title(), "Raw Console - irc.example.net");
    const std::uint64_t shown = conversations.picker().shownPane();

    // The fold mark folds the group: its rows take no room, the display stays.
    clickFoldMark(header);
    EXPECT_TRUE(conversations.picker().isFolded(otherNet.id()));
    EXPECT_EQ(conversations.picker().shownPane(), shown);
    shot = paintedPicker();
    const int plainHeader = ink(shot, caption(header));
    EXPECT_GT(ink(shot, foldMark(header)), 0);
    EXPECT_EQ(ink(shot, row(header + 1).adjusted(0, 0, -PickerState::kFoldMarkRightMargin, 0)), 0);

    // News in the folded group makes its server row bold.
    other->feed(":carol!c@far PRIVMSG #C :anyone here?\r\n");
    ASSERT_TRUE(otherChannel->newtext);
    shot = paintedPicker();
    EXPECT_GT(ink(shot, caption(header)), plainHeader + 10);
    saveShot(*window, "picker_folded.png");

    // The connection dropping shows in the label while the group stays folded.
    QTest::mouseClick(picker, Qt::LeftButton, {}, row(header).center());
    EXPECT_EQ(label->text(), "OtherNet: connected");
    other->closeFromPeer();
    EXPECT_EQ(label->text(), "OtherNet: reconnecting");

    clickFoldMark(header);
    EXPECT_FALSE(conversations.picker().isFolded(otherNet.id()));
    shot = paintedPicker();
    EXPECT_GT(ink(shot, caption(header + 1)), 0);
    EXPECT_LT(ink(shot, caption(header)), plainHeader + 10) << "the news is the channel's again";
}

}  // namespace
}  // namespace nalvo::test
