#include <gtest/gtest.h>

#include <QTest>

#include "core/chat/conversation_keys.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

class KeyboardWindowTest : public ::testing::Test {
  protected:
    KeyboardWindowTest() {
        live.client.settings().desktop.timestamps = false;
        a = &conversations().openchannel("#a");
        b = &conversations().openchannel("#b");
        bob = &conversations().openprivate("bob", "");
        live.window->resize(900, 600);
        live.window->show();
        live.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(live.window.get()));
    }
    ConversationRegistry& conversations() { return live.client.conversations(); }
    const Tpickeritem* shown() { return displayedConversation(conversations()); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target =
            QApplication::focusWidget() ? QApplication::focusWidget() : live.window.get();
        QTest::keyClick(target, key, modifiers);
    }
    ConversationPane* paneOf(const Tpickeritem& record) {
        return live.window->findChild<MainArea*>()->paneOf(record.id());
    }

    LiveWindow live;
    Tpickeritem* a = nullptr;
    Tpickeritem* b = nullptr;
    Tpickeritem* bob = nullptr;
};

// Alt+number picks the conversation by its place in the picker ("Server Msgs." is 1);
// Ctrl+PgUp and Ctrl+PgDn step through them and go round at the ends.
TEST_F(KeyboardWindowTest, AltNumbersAndCtrlPageKeysSwitchConversations) {
    press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(shown(), a);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shown(), b);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shown(), bob);
    press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shown(), conversations().serverMessages());
    press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(shown(), bob);
    press(Qt::Key_9, Qt::AltModifier);  // no ninth conversation: nothing changes
    EXPECT_EQ(shown(), bob);
}

// Ctrl+L clears the shown chat view, Ctrl+W leaves the shown channel the way a control+click
// on its row does, Shift+PgUp scrolls the chat view back.
TEST_F(KeyboardWindowTest, ClearLeaveAndScrollKeys) {
    conversations().show(*b);
    for (int i = 0; i < 300; ++i)
        conversations().addline(*b, "<carl> line " + std::to_string(i), TextStyle::Other);
    paneOf(*b)->chatView()->flush();
    ASSERT_TRUE(b->chatview->atBottom());
    press(Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_FALSE(b->chatview->atBottom());
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_TRUE(b->chatview->atBottom());

    press(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(b->chatview->words().empty());

    conversations().show(*a);
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(conversations().findchannel("#a"), nullptr);
    EXPECT_EQ(live.client.statusLine().current(), "Left #a.");
    EXPECT_NE(conversations().findchannel("#b"), nullptr);
}

// In the entry box Ctrl+B, Ctrl+U, Ctrl+I, Ctrl+S, Ctrl+R, Ctrl+Shift+K and Ctrl+O put in the
// text codes (Ctrl+K opens the quick switcher).
TEST_F(KeyboardWindowTest, CtrlKeysInTheEntryBoxInsertTextCodes) {
    conversations().show(*bob);
    Ttextentry* entry = paneOf(*bob)->entry();
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(entry, "b");
    QTest::keyClick(entry, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(entry, "4red");
    QTest::keyClick(entry, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClicks(entry, "x");
    EXPECT_EQ(entry->text(), QString("\x02"
                                     "b\x1F\x1D\x1E\x16\x03"
                                     "4red\x0F"
                                     "x"));
}

}  // namespace
}  // namespace nalvo::test
