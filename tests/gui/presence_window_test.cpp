/*
 * Runs a full window against a local scripted server and checks what WHOX replies to the join's
 * WHO add to a channel's nick list: the drawn row, the tooltip and row details.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <string>

#include "core/net/irc_url.h"
#include "gui/conversation_pane.h"
#include "gui/hostile_server.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/shots.h"
#include "gui/tnicklistbox.h"

namespace nalvo::test {
namespace {

// A server offering WHOX and bot mode: the join's WHO marks a bot in the channel's nick list,
// where the user sees the row set apart and, hovering over it, reads that it is a bot. The
// WHO's answers show nowhere.
TEST(PresenceWindow, TheJoinsWhoMarksABotInTheNickList) {
    LiveWindow live;
    live.window->resize(900, 600);
    live.window->show();
    HostileServer server;
    // The server stops after the welcome, so the test sends its own 005 and end of MOTD.
    server.setStallAfterWelcome(true);
    live.client.connectAtStart(
        *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/bots"));
    ASSERT_TRUE(spinUntil([&] { return server.loggedIn(); }));
    const std::string me = server.nick();
    // WHOX and BOT=B are announced before the MOTD ends; the join to #bots comes from the URL's
    // channel path.
    server.say(":hostile.test 005 " + me + " WHOX BOT=B :are supported\r\n:hostile.test 376 " + me +
               " :End of MOTD\r\n");
    ASSERT_TRUE(
        spinUntil([&] { return live.client.conversations().findchannel("#bots") != nullptr; }));
    // The join's WHO carries the token 152, which the 354 replies below repeat.
    ASSERT_TRUE(spinUntil([&] {
        return server.received().find("WHO #bots %tcuhnfar,152\r\n") != std::string::npos;
    }));
    server.say(":hostile.test 353 " + me + " = #bots :" + me + " helper zed\r\n:hostile.test 366 " +
               me + " #bots :End of NAMES\r\n");
    Tpickeritem& channel = *live.client.conversations().findchannel("#bots");
    ASSERT_TRUE(spinUntil([&] { return channel.nicklist->count() == 3; }));
    ConversationPane* pane = live.window->findChild<MainArea*>()->paneOf(channel.id());
    ASSERT_NE(pane, nullptr);
    Tnicklistbox& box = *pane->nickList();
    ASSERT_TRUE(spinUntil([&] { return box.isVisible(); }));
    const int row = channel.nicklist->find("helper");
    ASSERT_GE(row, 0);
    const auto drawn = [&] { return box.viewport()->grab(box.rowRect(row)).toImage(); };
    const QImage before = drawn();
    // Counted before the replies, to show they add no line to the server messages.
    const std::size_t serverLines =
        live.client.conversations().serverMessages()->chatview->lineCount();

    server.say(":hostile.test 354 " + me +
               " 152 #bots h bot.example helper HB 0 :Helper Bot\r\n"
               ":hostile.test 354 " +
               me + " 152 #bots z z.example zed G zedacct :Zed\r\n:hostile.test 315 " + me +
               " #bots :End of WHO list\r\n");
    ASSERT_TRUE(server.pingAnswered("who"));
    // The helper row is drawn differently once its flags carry the B announced in 005.
    EXPECT_NE(drawn(), before);
    const QPoint at = box.rowRect(row).center();
    QHelpEvent hover(QEvent::ToolTip, at, box.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(box.viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), "helper\nReal name: Helper Bot\nh@bot.example\nBot");
    // zed's reply has G in its flags and zedacct as its account; the details show them as Away and
    // Logged in, with no Bot line.
    EXPECT_EQ(box.rowDetails(channel.nicklist->find("zed")),
              "zed\nReal name: Zed\nz@z.example\nLogged in as zedacct\nAway");
    EXPECT_EQ(live.client.conversations().serverMessages()->chatview->lineCount(), serverLines);
    saveShot(*live.window, "bot_in_nick_list.png");
}

}  // namespace
}  // namespace nalvo::test
