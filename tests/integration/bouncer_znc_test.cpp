#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/recording_notifier.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"
#include "integration/spin_loop.h"
#include "integration/znc_bouncer.h"

namespace nalvo::test {
namespace {

bool holds(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

/// Every line of every pane that has a view.
std::string allPanes(LiveClient& client) {
    std::string all;
    const ConversationRegistry& conversations = client.client->conversations();
    for (std::size_t i = 0; i < conversations.count(); ++i) {
        Tpickeritem& pane = conversations.at(i);
        if (!pane.chatview) continue;
        pane.chatview->setViewSize(100000, 400);
        for (const std::string& line : displayLines(*pane.chatview))
            all += "  " + line + "\n";
    }
    return all;
}

bool anyPaneHolds(LiveClient& client, const std::string& text) {
    return allPanes(client).find(text) != std::string::npos;
}

std::string bouncerEntry(std::uint16_t port) {
    const std::string sep = "\x01";
    return "SERVER LIST\n\tBouncer\n\t\tZNC\n\t\t\t%127.0.0.1" + sep + std::to_string(port) + sep +
           ZncBouncer::kLoginPassword + sep + "Bouncer" + sep + "\n";
}

// Behind a real ZNC that keeps its buffers, every login replays the whole channel buffer: the
// lines said while the user was away and the lines already seen live. Across three logins each
// line said to the user raises one desktop notice, when it is said live, and never again; the
// replay counts nothing as unread and is shown as history.
TEST(ZncBouncerTest, PlaybackNeverNotifiesTwiceAcrossThreeLogins) {
    NgircdServer ircd;
    ASSERT_TRUE(ircd.ok()) << ircd.error();
    ZncBouncer znc(ircd.port(), "#bnc");
    ASSERT_TRUE(znc.ok()) << znc.error();

    LiveClient bob("bob");
    ASSERT_TRUE(bob.logIn(ircd.port()));
    ASSERT_NE(bob.join("#bnc"), nullptr);
    // The bouncer is in the channel as alpha before anyone talks to alpha.
    ASSERT_TRUE(spinUntil([&] {
        const std::vector<std::string> nicks = bob.nicks("#bnc");
        return std::any_of(nicks.begin(), nicks.end(),
                           [](const std::string& nick) { return nick.ends_with("alpha"); });
    }));
    bob.type(*bob.channel("#bnc"), "alpha: said while you were away");
    // The bouncer answers a CTCP VERSION itself; it reads what the server passes on in order,
    // so once the answer is back it has kept bob's line.
    bob.client->requests().requestversion("alpha", RequestPurpose::Display, bob.channel("#bnc"));
    ASSERT_TRUE(spinUntil([&] { return anyPaneHolds(bob, "the test bouncer"); })) << allPanes(bob);

    LiveClient alpha("alpha", bouncerEntry(znc.port()));
    RecordingNotifier notifier;
    alpha.client->desktopAlerts().setNotifier(&notifier);
    alpha.client->attention().setWindowActive(false);
    std::vector<std::string> saidLive;
    for (int login = 1; login <= 3; ++login) {
        SCOPED_TRACE("login " + std::to_string(login));
        ASSERT_TRUE(alpha.logIn(znc.port())) << allPanes(alpha);
        ASSERT_TRUE(spinUntil([&] {
            return holds(alpha.shown("#bnc"), "said while you were away") &&
                   std::all_of(saidLive.begin(), saidLive.end(), [&](const std::string& text) {
                       return holds(alpha.shown("#bnc"), text);
                   });
        })) << "the replay";
        const std::vector<std::string> replayed = alpha.shown("#bnc");
        EXPECT_TRUE(holds(replayed, "\u2014 history \u2014")) << testing::PrintToString(replayed);
        Tpickeritem& channel = *alpha.channel("#bnc");
        EXPECT_EQ(alpha.client->attention().unread(channel.id()), 0);
        EXPECT_EQ(notifier.notices.size(), saidLive.size());

        saidLive.push_back("alpha: live line " + std::to_string(login));
        bob.type(*bob.channel("#bnc"), saidLive.back());
        ASSERT_TRUE(spinUntil([&] { return holds(alpha.shown("#bnc"), saidLive.back()); }));
        ASSERT_TRUE(spinUntil([&] { return notifier.notices.size() == saidLive.size(); }));
        EXPECT_EQ(notifier.notices.back().text, "<bob> " + saidLive.back());
        EXPECT_EQ(alpha.client->attention().unread(channel.id()), 1);

        alpha.client->connection().Disconnect();
        ASSERT_TRUE(spinUntil([&] { return !alpha.client->connection().isLoggedIn(); }));
    }
    alpha.client->desktopAlerts().setNotifier(nullptr);
    EXPECT_EQ(notifier.notices.size(), 3u);
}

}  // namespace
}  // namespace nalvo::test
