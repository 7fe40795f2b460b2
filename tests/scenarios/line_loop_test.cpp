#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/batch_loop.h"
#include "core/net/irc_url.h"
#include "fakes/guarded_timers.h"
#include "fakes/recording_peers.h"
#include "support/connection_rig.h"

namespace nalvo::test {
namespace {

// How deep the handling of events runs inside one another. Every event enters it, as every
// event from the platform passes one guard on its way into the core.
class EventDepth {
  public:
    class Inside {
      public:
        explicit Inside(EventDepth& depth) : m_depth(depth) {
            m_depth.deepest = std::max(m_depth.deepest, ++m_depth.current);
        }
        ~Inside() { --m_depth.current; }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

      private:
        EventDepth& m_depth;
    };

    int current = 0;
    int deepest = 0;
};

// The handlers of the server's lines: each counts its line and whether it runs in an event of
// its own; every thousandth line the user presses a key, an input event queued for the loop.
class LineHandlers : public RecordingPeers {
  public:
    LineHandlers(EventDepth& depth, TimerFactory& timers) : m_depth(depth), m_timers(timers) {}

    void handleUserLine(const IrcMessage& line) override {
        ++handled;
        if (line.line.ends_with(" " + std::to_string(handled))) ++inOrder;
        if (m_depth.current != 1) ++insideAnother;
        if (handled % 1000 == 0) pressKey();
    }

    long long handled = 0;
    long long inOrder = 0;
    long long insideAnother = 0;
    // For each key press, how many lines were handled when it was pressed and when it ran.
    std::vector<std::pair<long long, long long>> keys;

  private:
    void pressKey() {
        std::unique_ptr<Timer>& key = m_keys.emplace_back(m_timers.createTimer());
        const std::size_t index = keys.size();
        keys.emplace_back(handled, -1);
        key->setCallback([this, index] { keys[index].second = handled; });
        key->start(0, false);
    }

    EventDepth& m_depth;
    TimerFactory& m_timers;
    std::vector<std::unique_ptr<Timer>> m_keys;
};

struct LineLoop : ::testing::Test, FakeConnectionPorts {
    EventDepth depth;
    // Each tick of a timer is an event of its own.
    GuardedTimers timers{time, [this](const std::function<void()>& tick) {
                             EventDepth::Inside event(depth);
                             tick();
                         }};
    LineHandlers handlers{depth, timers};
    ConnectionRig rig{{sockets, lookup, timers, time, prompts}, handlers, {"alpha"}};
};

// A burst of 100 000 lines in one read is handled in bounded batches, each its own event: no
// handler runs inside another, every line is handled once and in order, and the user's key
// presses are handled between two batches instead of after the whole burst.
TEST_F(LineLoop, AHundredThousandLinesRunOneHandlerAtATimeAndLetInputThrough) {
    IrcUrl url;
    url.host = "irc.example.net";
    rig.connection.connectToUrl(url);
    lookup.resolve("irc.example.net", "192.0.2.1");
    FakeStreamSocket& server = *sockets.lastStream();
    server.acceptConnection();
    server.feed(":irc.example.net 001 alpha :Welcome\r\n");
    std::string burst;
    for (int i = 1; i <= 100000; ++i)
        burst += ":nick" + std::to_string(i % 97) + "!u@h PRIVMSG #busy :line " +
                 std::to_string(i) + "\r\n";

    {
        EventDepth::Inside readable(depth);
        server.feed(burst);
    }
    EXPECT_LT(handlers.handled, 100000);  // the rest waits for later turns of the loop
    time.advance(0);
    EXPECT_EQ(handlers.handled, 100000);
    EXPECT_EQ(handlers.inOrder, 100000);
    EXPECT_EQ(handlers.insideAnother, 0);
    EXPECT_EQ(depth.deepest, 1);
    ASSERT_EQ(handlers.keys.size(), 100u);
    const long long batch = BatchLimits{}.steps;
    for (const auto& [pressed, ran] : handlers.keys) {
        EXPECT_GE(ran, pressed);
        EXPECT_LE(ran, pressed + batch) << "a key pressed at line " << pressed;
    }
}

}  // namespace
}  // namespace nalvo::test
