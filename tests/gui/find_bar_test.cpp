#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/chat/chat_lines.h"
#include "gui/chat_overlay.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/find_bar.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

// Pixels of the find bar's mark for the current match (orange over the text).
int currentMarkPixels(const QImage& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 180 && c.green() > 60 && c.green() < 170 && c.blue() < 90) ++count;
        }
    return count;
}

// Ctrl+F opens the bar over the chat view of a 100 000-line channel; typing finds every
// match, the view shows the newest, Enter and Shift+Enter walk older and newer ones.
TEST(FindBar, FindsAndWalksMatchesInAHundredThousandLines) {
    LiveWindow live;
    live.client.settings().desktop.timestamps = false;
    live.client.settings().desktop.nickColours = false;  // no orange nicks among the marks
    ConversationRegistry& conversations = live.client.conversations();
    Tpickeritem& channel = conversations.openchannel("#big");
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i)
        conversations.addline(channel,
                              "<user" + std::to_string(i % 40) + "> line " + std::to_string(i) +
                                  (i % 20000 == 7 ? " with a Needle in it" : " of chatter"),
                              TextStyle::Other);
    conversations.show(channel);
    live.window->resize(900, 600);
    live.window->show();
    live.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(live.window.get()));
    ChatView* view = live.window->findChild<MainArea*>()->paneOf(channel.id())->chatView();
    view->flush();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    auto* bar = view->findChild<FindBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    auto* field = namedChild<QLineEdit>(*bar, "findText");
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "needle");
    EXPECT_EQ(bar->find().matches().size(), 5u);
    EXPECT_EQ(namedChild<QLabel>(*bar, "findCount")->text(), "5 of 5");
    const auto shownLine = [&] {
        const int word = firstWordOfLine(*channel.chatview, bar->find().current()->line);
        return word >= channel.chatview->firstVisible() && word <= channel.chatview->lastVisible();
    };
    EXPECT_EQ(bar->find().current()->line, 80007u);
    EXPECT_TRUE(shownLine());
    EXPECT_GT(currentMarkPixels(view->grab().toImage()), 20);

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(bar->find().current()->line, 60007u);
    EXPECT_TRUE(shownLine());
    EXPECT_FALSE(channel.chatview->atBottom());
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(bar->find().current()->line, 80007u);
    EXPECT_EQ(namedChild<QLabel>(*bar, "findCount")->text(), "5 of 5");

    QTest::keyClicks(field, "zzz");
    EXPECT_EQ(namedChild<QLabel>(*bar, "findCount")->text(), "No matches");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(currentMarkPixels(view->grab().toImage()), 0);
}

}  // namespace
}  // namespace nalvo::test
