#include <gtest/gtest.h>

#include "core/chat/chat_lines.h"
#include "core/net/irc_url.h"
#include "gui/hostile_server.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/main_window.h"
#include "integration/spin_loop.h"

namespace nalvo {
namespace {

// A connection that drops and comes back by itself leaves the window as the user had it:
// the channel on show stays on show with its scrollback, and is joined again in its place.
TEST(ReconnectWindow, AnAutomaticReconnectKeepsThePageShownAndItsScrollback) {
    test::LiveWindow live;
    live.window->resize(900, 600);
    live.window->show();
    test::HostileServer server;
    live.client.connectAtStart(
        *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/blip"));
    ConversationRegistry& conversations = live.client.conversations();
    ASSERT_TRUE(test::spinUntil([&] { return conversations.findchannel("#blip") != nullptr; }));
    server.say(":bob!b@h PRIVMSG #blip :what the user was reading\r\n");
    Tpickeritem* channel = conversations.findchannel("#blip");
    ASSERT_TRUE(test::spinUntil([&] { return lineCount(*channel->chatview) >= 1; }));
    const std::uint64_t id = channel->id();
    const std::size_t lines = lineCount(*channel->chatview);
    auto* area = live.window->findChild<MainArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(conversations.picker().shownPane(), id);

    server.dropClient();
    ASSERT_TRUE(test::spinUntil([&] { return live.client.connection().reconnectPending(); }));
    EXPECT_EQ(conversations.picker().shownPane(), id);
    EXPECT_FALSE(area->pageOf(id)->isHidden());
    ASSERT_EQ(conversations.findchannel("#blip"), channel);
    EXPECT_EQ(lineCount(*channel->chatview), lines + 1);

    // Back after the countdown; the channel is joined again into the same pane.
    ASSERT_TRUE(test::spinUntil([&] { return live.client.connection().isLoggedIn(); }, 30000));
    ASSERT_TRUE(test::spinUntil([&] { return !channel->rejoining; }));
    server.say(":bob!b@h PRIVMSG #blip :welcome back\r\n");
    ASSERT_TRUE(test::spinUntil([&] { return lineCount(*channel->chatview) == lines + 2; }));
    EXPECT_EQ(conversations.findchannel("#blip")->id(), id);
    EXPECT_EQ(conversations.picker().shownPane(), id);
    EXPECT_FALSE(area->pageOf(id)->isHidden());
}

}  // namespace
}  // namespace nalvo
