#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "core/net/irc_url.h"
#include "gui/hostile_server.h"
#include "gui/live_window.h"
#include "gui/named_child.h"

namespace nalvo::test {
namespace {

std::size_t notices(LiveWindow& live, const std::string& text) {
    const auto& all = live.client.statusLine().notices();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), text));
}

// A fault inside a timer's callback or a slot of the window is told in the status line once
// and costs only that event: the timer ticks on, the button works again.
TEST(FaultGuardWindow, AFaultInATimerOrASlotIsReportedAndTheClientGoesOn) {
    LiveWindow live;
    std::unique_ptr<Timer> timer = live.platform.platform().timers.createTimer();
    int ticks = 0;
    timer->setCallback([&] {
        if (++ticks == 1) throw std::out_of_range("basic_string::substr");
    });
    timer->start(1, true);
    ASSERT_TRUE(spinUntil([&] { return ticks >= 3; }));
    timer->stop();
    EXPECT_EQ(notices(live, "Internal error in a timer: basic_string::substr"), 1u);

    auto* button = new QPushButton("Go", live.window.get());
    button->show();
    int clicks = 0;
    // Queued, so the fault unwinds only through the event dispatch and not through the
    // button's own mouse handling, which is not written to be unwound and would leak.
    QObject::connect(
        button, &QPushButton::clicked, button,
        [&] {
            if (++clicks == 1) throw std::logic_error("no such conversation");
        },
        Qt::QueuedConnection);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return clicks >= 2; }));
    EXPECT_EQ(notices(live, "Internal error in the window: no such conversation"), 1u);
}

// "kill" typed in the raw console, with or without a nick, goes to the server and the client
// stays connected: the server's answer decides.
TEST(FaultGuardWindow, KillTypedInTheRawConsoleKeepsTheClient) {
    LiveWindow live;
    HostileServer server;
    live.client.connectAtStart(*parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port())));
    ASSERT_TRUE(spinUntil([&] { return live.client.connection().isLoggedIn(); }));
    auto* input = namedChild<QLineEdit>(*live.window, "rawInput");
    for (const char* line : {"kill", "KILL other :go away"}) {
        input->setText(line);
        QTest::keyClick(input, Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return server.received().find(line) != std::string::npos; }))
            << line;
    }
    EXPECT_TRUE(server.pingAnswered("still-here"));
    EXPECT_TRUE(live.client.connection().isLoggedIn());
    EXPECT_EQ(notices(live, "Internal error in the window: basic_string::substr"), 0u);
}

}  // namespace
}  // namespace nalvo::test
