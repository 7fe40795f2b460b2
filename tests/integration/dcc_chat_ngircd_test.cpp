#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chat/chat_test_support.h"
#include "core/common/text.h"
#include "integration/live_client.h"
#include "integration/ngircd_server.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// Two instances of the program, alpha and beta, on one ngircd; their chats run over real
// loopback connections.
class DccChatOnNgircd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(alpha.logIn(server.port()));
        ASSERT_TRUE(beta.logIn(server.port()));
    }

    /// Both sides have the chat open; each conversation names the other.
    bool chatOpen() {
        return spinUntil([&] {
            Tpickeritem* a = alpha.dccChat("beta");
            return a && beta.dccChat("alpha") && alpha.client->dccChats().rows().size() == 1 &&
                   alpha.client->dccChats().rows()[0].state == "Connected" &&
                   beta.client->dccChats().rows()[0].state == "Connected";
        });
    }
    /// Lines both ways, typed; then a line whose two halves are written apart.
    void talk() {
        alpha.type(*alpha.dccChat("beta"), "hello beta");
        EXPECT_TRUE(beta.waitForDccLine("alpha", "<alpha> hello beta"));
        beta.type(*beta.dccChat("alpha"), "hello alpha");
        EXPECT_TRUE(alpha.waitForDccLine("beta", "<beta> hello alpha"));

        const std::size_t before = beta.dccLines("alpha").size();
        alpha.client->dccChats().writedccchat(*alpha.dccChat("beta"), "a line in ");
        spinFor(150);  // the half arrives and is read on its own
        EXPECT_EQ(beta.dccLines("alpha").size(), before);
        alpha.client->dccChats().writedccchat(*alpha.dccChat("beta"), "two writes\n");
        EXPECT_TRUE(beta.waitForDccLine("alpha", "<alpha> a line in two writes"));
        EXPECT_EQ(beta.dccLines("alpha").size(), before + 1);
    }

    NgircdServer server;
    LiveClient alpha{"alpha"};
    LiveClient beta{"beta"};
};

TEST_F(DccChatOnNgircd, AnOfferIsAcceptedAndTheChatRunsBothWaysUntilClosed) {
    beta.client->settings().dcc.chatInboundAction = 1;  // Accept without Prompt
    alpha.client->dccChats().startdccchat(kFirstNetwork, "beta", false);
    ASSERT_TRUE(chatOpen());
    talk();

    beta.client->conversations().closedccchat("alpha");
    EXPECT_TRUE(alpha.waitForDccLine("beta", "DCC Chat has been Terminated."));
    EXPECT_EQ(beta.dccChat("alpha"), nullptr);
}

TEST_F(DccChatOnNgircd, APassiveOfferIsAnsweredAndConnected) {
    alpha.client->settings().dcc.passiveOffers = true;
    beta.client->settings().dcc.chatInboundAction = 1;
    alpha.client->dccChats().startdccchat(kFirstNetwork, "beta", false);
    ASSERT_TRUE(chatOpen());
    // Here beta listened and alpha connected: alpha's side shows beta's lines in its own style.
    EXPECT_EQ(alpha.dccChat("beta")->dccSide, DccSide::Connecting);
    EXPECT_EQ(beta.dccChat("alpha")->dccSide, DccSide::Listening);
    talk();
}

}  // namespace
}  // namespace nalvo::test
