#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/common/text.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"
#include "integration/weechat_peer.h"

namespace nalvo::test {
namespace {

// The program as alpha and WeeChat as "wee" on one ngircd: a DCC chat offered by each side.
class DccChatWithWeechat : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(alpha.logIn(server.port()));
        wee = std::make_unique<WeechatPeer>(server.port(), "wee");
        if (!wee->waitForStart()) GTEST_SKIP() << wee->unavailable();
        ASSERT_TRUE(wee->waitForLogin());
    }

    Tpickeritem* chat() { return alpha.dccChat("wee"); }
    bool connected() {
        return spinUntil([&] {
            const std::vector<DccChatRow> rows = alpha.client->dccChats().rows();
            return chat() && rows.size() == 1 && rows[0].state == "Connected";
        });
    }
    // WeeChat ends its lines with CR LF; the CR is no part of the line.
    bool shows(const std::string& text) { return alpha.waitForDccLine("wee", text); }
    /// Lines both ways: alpha types, WeeChat's log shows it; WeeChat sends, alpha shows it.
    void talk(const std::string& mine, const std::string& theirs) {
        alpha.type(*chat(), mine);
        EXPECT_TRUE(wee->waitForLog(kChatBuffer, "alpha\t" + mine)) << wee->log(kChatBuffer);
        ASSERT_TRUE(wee->run(kChatBuffer, "/input send " + theirs));
        EXPECT_TRUE(shows("<wee> " + theirs));
    }

    static constexpr const char* kChatBuffer = "xfer.irc_dcc.t.alpha";
    NgircdServer server;
    LiveClient alpha{"alpha"};
    std::unique_ptr<WeechatPeer> wee;
};

TEST_F(DccChatWithWeechat, WeechatAcceptsAnOfferAndOffersOne) {
    alpha.client->dccChats().startdccchat(kFirstNetwork, "wee", false);
    ASSERT_TRUE(connected());
    talk("hello wee", "hello alpha");
    ASSERT_TRUE(wee->run(kChatBuffer, "/me dances"));
    EXPECT_TRUE(shows("*wee dances"));

    // WeeChat closes the chat; then it offers a new one, which alpha takes up.
    ASSERT_TRUE(wee->run(kChatBuffer, "/buffer close"));
    ASSERT_TRUE(
        spinUntil([&] { return chat() && alpha.client->dccChats().rows()[0].state == "Ended"; }));
    alpha.client->conversations().closedccchat("wee");
    alpha.client->settings().dcc.chatInboundAction = 1;  // Accept without Prompt
    ASSERT_TRUE(wee->run("irc.server.t", "/dcc chat alpha"));
    ASSERT_TRUE(connected());
    EXPECT_EQ(chat()->dccSide, DccSide::Connecting);
    talk("second chat", "still here");
}

}  // namespace
}  // namespace nalvo::test
