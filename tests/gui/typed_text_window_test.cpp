#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/ttextentry.h"

namespace nalvo {
namespace {

// Keys typed into a channel's entry box reach the typed text: Enter shows the own line and
// Tab completes a nick of the channel without leaving the box.
TEST(TypedTextWindow, ChannelEntryBoxSendsAndCompletesNicks) {
    test::LiveWindow live;
    NalvoClient& client = live.client;
    MainWindow& window = *live.window;
    window.resize(900, 600);
    window.show();

    ConversationRegistry& conversations = client.conversations();
    Tpickeritem& channel = conversations.openchannel("#c");
    channel.nicklist->add(NickList::kOther, "alice");
    channel.nicklist->add(NickList::kOperator, "bob");
    conversations.picker().leftClick(conversations.indexOf(channel));
    QApplication::processEvents();
    ConversationPane* pane = window.findChild<MainArea*>()->paneOf(channel.id());
    ASSERT_NE(pane, nullptr);
    Ttextentry* entry = pane->entry();
    entry->setFocus();

    QTest::keyClicks(entry, "hello");
    QTest::keyClick(entry, Qt::Key_Return);
    const Tchattext& view = *channel.chatview;
    ASSERT_FALSE(view.words().empty());
    std::string last;
    for (const tword& word : view.words()) {
        if (word.linestart) last.clear();
        last += view.wordText(word);
    }
    EXPECT_EQ(last, "<" + client.connection().currentNickname() + "> hello");
    EXPECT_EQ(entry->text(), "");

    QTest::keyClicks(entry, "ali");
    QTest::keyClick(entry, Qt::Key_Tab);
    EXPECT_EQ(entry->text(), "alice: ");
    EXPECT_EQ(entry->cursorPosition(), 7);
    EXPECT_EQ(window.focusWidget(), entry);
}

}  // namespace
}  // namespace nalvo
