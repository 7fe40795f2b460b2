#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <filesystem>

#include "core/app/nalvo_client.h"
#include "core/app/program_folder.h"
#include "core/net/irc_url.h"
#include "gui/conversation_pane.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/main_window.h"
#include "gui/qt_platform.h"
#include "gui/ttextentry.h"
#include "integration/live_connection.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "test_paths.h"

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

// On a real server: what is typed in the channel's box reaches the other user, commands
// included, and the window shows it.
TEST(TypedTextWindow, TypedTextAndCommandsReachARealServer) {
    test::NgircdServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    test::LiveWindow live;
    MainWindow& window = *live.window;
    window.resize(900, 600);
    window.show();
    NalvoClient& client = live.client;
    ConversationRegistry& conversations = client.conversations();
    client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/c"));
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#c") != nullptr; }));
    Tpickeritem& channel = *conversations.findchannel("#c");
    test::RawIrcUser bob;
    ASSERT_TRUE(bob.logIn(server.port(), "bob"));
    bob.send("JOIN #c");
    ASSERT_TRUE(test::spinUntil([&] { return channel.nicklist->find("bob") >= 0; }));

    conversations.picker().leftClick(conversations.indexOf(channel));
    QApplication::processEvents();
    Ttextentry* entry = window.findChild<MainArea*>()->paneOf(channel.id())->entry();
    entry->setFocus();
    QTest::keyClicks(entry, "b");
    QTest::keyClick(entry, Qt::Key_Tab);
    QTest::keyClicks(entry, "hello from the window");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(bob.waitFor("PRIVMSG #c :bob: hello from the window\r\n"));
    QTest::keyClicks(entry, "/me waves");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(
        bob.waitFor("PRIVMSG #c :\x01"
                    "ACTION waves\x01"));

    const std::string me = client.connection().currentNickname();
    std::vector<std::string> lines;
    std::string line;
    for (const tword& word : channel.chatview->words()) {
        if (word.linestart && !line.empty()) lines.push_back(std::exchange(line, {}));
        line += channel.chatview->wordText(word);
    }
    lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "<" + me + "> bob: hello from the window");
    EXPECT_EQ(lines.back(), "* " + me + " waves");
    QDir().mkpath(NALVO_SHOT_DIR);
    EXPECT_TRUE(window.grab().save(QStringLiteral(NALVO_SHOT_DIR "/typed_in_channel.png")));
}

}  // namespace
}  // namespace nalvo
