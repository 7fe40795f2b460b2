#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <string>

#include "core/net/irc_url.h"
#include "gui/chat_view.h"
#include "gui/conversation_pane.h"
#include "gui/hostile_server.h"
#include "gui/live_window.h"
#include "gui/main_area.h"
#include "gui/ttextentry.h"

namespace nalvo::test {
namespace {

// Watches the window while a burst is read: the chat view's paints, and a key the user presses
// once the burst has begun, each with how many lines the channel showed at that moment.
class BurstWatch : public QObject {
  public:
    BurstWatch(const Tchattext& lines, ChatView& view, QWidget& entry)
        : m_lines(lines), m_view(view), m_entry(entry) {
        m_view.installEventFilter(this);
        m_entry.installEventFilter(this);
    }

    std::size_t paintsMidBurst = 0;
    std::size_t keyAt = 0;
    std::size_t burstStart = 0;
    std::size_t burstEnd = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const std::size_t shown = m_lines.lineCount();
        const bool midBurst = shown > burstStart && shown < burstEnd;
        if (watched == &m_view && event->type() == QEvent::Paint && midBurst) {
            ++paintsMidBurst;
            // The user types while the lines pour in: the key waits in the loop's queue.
            if (!m_keyPosted) {
                m_keyPosted = true;
                QCoreApplication::postEvent(
                    &m_entry, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
            }
        }
        if (watched == &m_entry && event->type() == QEvent::KeyPress) keyAt = shown;
        return false;
    }

  private:
    const Tchattext& m_lines;
    ChatView& m_view;
    QWidget& m_entry;
    bool m_keyPosted = false;
};

// A burst of 50 000 channel lines in one go: the window repaints and takes a key press while
// the lines are still coming in, not only after the last one.
TEST(LineBurstWindow, PaintsAndKeysGetThroughWhileALongBurstIsHandled) {
    LiveWindow live;
    live.window->resize(900, 600);
    live.window->show();
    HostileServer server;
    live.client.connectAtStart(
        *parseIrcUrl("irc://127.0.0.1:" + std::to_string(server.port()) + "/burst"));
    ASSERT_TRUE(
        spinUntil([&] { return live.client.conversations().findchannel("#burst") != nullptr; }));
    Tpickeritem& channel = *live.client.conversations().findchannel("#burst");
    ConversationPane* pane = live.window->findChild<MainArea*>()->paneOf(channel.id());
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(spinUntil([&] { return pane->isVisible(); }));
    BurstWatch watch(*channel.chatview, *pane->chatView(), *pane->entry());

    constexpr int kLines = 50000;
    watch.burstStart = channel.chatview->lineCount();
    watch.burstEnd = watch.burstStart + kLines;
    std::string burst;
    for (int i = 1; i <= kLines; ++i)
        burst += ":bob!b@h PRIVMSG #burst :line " + std::to_string(i) + "\r\n";
    server.say(burst);
    ASSERT_TRUE(server.pingAnswered("done"));
    ASSERT_TRUE(spinUntil([&] { return channel.chatview->lineCount() == watch.burstEnd; }));

    EXPECT_GT(watch.paintsMidBurst, 0u);
    EXPECT_GT(watch.keyAt, watch.burstStart);
    EXPECT_LT(watch.keyAt, watch.burstEnd);
}

}  // namespace
}  // namespace nalvo::test
