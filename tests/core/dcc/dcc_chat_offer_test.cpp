#include <gtest/gtest.h>

#include <string>

#include "core/dcc/dcc_chat_offer.h"

namespace nalvo::test {
namespace {

TEST(DccChatOffer, ReadsAddressPortAndToken) {
    struct Row {
        const char* body;
        const char* address;
        int port;
        const char* token;
    };
    for (const Row& row : {
             Row{"DCC CHAT chat 3221225991 1060", "192.0.2.7", 1060, ""},
             Row{"dcc chat CHAT 2130706433   5000  ", "127.0.0.1", 5000, ""},
             Row{"DCC CHAT chat 2130706433 0 77", "127.0.0.1", 0, "77"},
             Row{"DCC CHAT chat 2130706433 4000 77", "127.0.0.1", 4000, "77"},
             Row{"DCC CHAT chat 2130706433 65535", "127.0.0.1", 65535, ""},
             Row{"DCC CHAT chat 2001:db8::7 4000", "2001:db8::7", 4000, ""},
             // A token that is no plain number is not echoed back; the offer still stands.
             Row{"DCC CHAT chat 2130706433 4000 \x01PRIVMSG", "127.0.0.1", 4000, ""},
         }) {
        const std::optional<DccChatOffer> offer = parseDccChatOffer(row.body);
        ASSERT_TRUE(offer.has_value()) << row.body;
        EXPECT_EQ(offer->address, row.address) << row.body;
        EXPECT_EQ(offer->port, row.port) << row.body;
        EXPECT_EQ(offer->token, row.token) << row.body;
        EXPECT_EQ(offer->risk, "") << row.body;
    }
}

TEST(DccChatOffer, HostileOrBrokenOffersAreDroppedOrCarryTheReasonToAsk) {
    struct Row {
        std::string body;
        bool taken;
        const char* riskStart;  // the start of the reason to ask, "" for none
    };
    const std::string huge(400, '9');
    for (const Row& row : {
             Row{"DCC CHAT chat 2130706433 0", false, ""},  // port 0 and no token
             Row{"DCC CHAT chat 2130706433 0 x", false, ""},
             Row{"DCC CHAT chat 2130706433 80", true, "It names port 80, below 1024"},
             Row{"DCC CHAT chat 2130706433 1", true, "It names port 1,"},
             Row{"DCC CHAT chat 2130706433 1023", true, "It names port 1023,"},
             Row{"DCC CHAT chat 2130706433 70000", false, ""},
             Row{"DCC CHAT chat 2130706433 65536", false, ""},
             Row{"DCC CHAT chat 0 5000", true, "It names the address 0"},
             Row{"DCC CHAT chat 0 80", true, "It names the address 0"},
             Row{"DCC CHAT chat 0 0 12", true, ""},  // passive: we listen, nothing is reached
             Row{"DCC CHAT chat abc 5000", false, ""},
             Row{"DCC CHAT chat 2130706433 port", false, ""},
             Row{"DCC CHAT chat 2130706433 -5", false, ""},
             Row{"DCC CHAT chat 2130706433 +5000", false, ""},
             Row{"DCC CHAT chat 2130706433 5e3", false, ""},
             Row{"DCC CHAT chat -1 5000", false, ""},
             Row{"DCC CHAT chat 4294967296 5000", false, ""},
             Row{"DCC CHAT chat " + huge + " 5000", false, ""},
             Row{"DCC CHAT chat 2130706433 " + huge, false, ""},
             Row{"DCC CHAT chat 2130706433 0 " + huge, false, ""},  // token too long to echo
             Row{"DCC CHAT chat 2130706433", false, ""},
             Row{"DCC CHAT chat 2130706433 ", false, ""},
             Row{"DCC CHAT chat ", false, ""},
             Row{"DCC CHAT chat", false, ""},
             Row{"DCC CHAT chat  2130706433 5000", false, ""},
             Row{"DCC CHAT", false, ""},
             Row{"", false, ""},
             Row{std::string("DCC CHAT chat 2130706433 50") + '\0' + "00", false, ""},
         }) {
        const std::optional<DccChatOffer> offer = parseDccChatOffer(row.body);
        EXPECT_EQ(offer.has_value(), row.taken) << row.body;
        if (!offer) continue;
        EXPECT_TRUE(offer->risk.starts_with(row.riskStart)) << offer->risk;
        if (*row.riskStart == '\0') {
            EXPECT_EQ(offer->risk, "") << row.body;
        }
    }
}

// Every prefix of a well-formed offer is read without reading past its end.
TEST(DccChatOffer, EveryCutOfAnOfferIsSafe) {
    const std::string body = "DCC CHAT chat 2130706433 1060 123";
    for (std::size_t length = 0; length <= body.size(); ++length) {
        const std::string cut = body.substr(0, length);
        const std::optional<DccChatOffer> offer = parseDccChatOffer(cut);
        if (offer) {
            EXPECT_EQ(offer->address, "127.0.0.1");
        }
    }
}

}  // namespace
}  // namespace nalvo::test
