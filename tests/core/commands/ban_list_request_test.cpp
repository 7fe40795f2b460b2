#include <functional>
#include <string>
#include <vector>

#include "core/chat/registry_fixture.h"
#include "core/commands/pending_requests.h"
#include "core/commands/request_replies.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

// The ban list window stands in as a callback: it sees the masks and picks what to unban,
// and may let other replies in meanwhile, as the modal window does.
class WindowPeers : public RequestPeers {
  public:
    std::function<Strings(const std::string&, const Strings&)> window;
    Strings showBanList(const std::string& channel, const Strings& masks) override {
        return window(channel, masks);
    }
};

class BanListRequestTest : public RegistryTest {
  protected:
    WindowPeers peers;
    Strings sent;
    Strings events;
    PendingRequests requests{{registry, time, settings, peers,
                              [this](const std::string& line) { sent.push_back(line); }}};
    RequestReplies replies{requests, [this](const std::string& name, const Strings& values) {
                               events.push_back(name + " " + values.at(0));
                           }};
};

TEST_F(BanListRequestTest, MasksReachTheWindowAndTheChosenOnesAreUnbanned) {
    Tpickeritem& chan = registry.openchannel("#chan");
    requests.requestbanlist("#chan", &chan);
    EXPECT_TRUE(sent.empty());  // the caller sends the MODE line itself
    replies.banReply("#chan", "*!*@a.example");
    replies.banReply("#CHAN", "bob!*@*");
    replies.banReply("#other", "nobody!*@*");  // no question for this channel
    Strings shown;
    peers.window = [&](const std::string& channel, const Strings& masks) {
        shown = masks;
        shown.insert(shown.begin(), channel);
        return Strings{"bob!*@*"};
    };
    replies.banListEnd("#chan");
    EXPECT_EQ(shown, (Strings{"#chan", "*!*@a.example", "bob!*@*"}));
    EXPECT_EQ(events, Strings{"Received Banlist #chan"});
    EXPECT_EQ(sent, Strings{"MODE #chan -b bob!*@*"});
    EXPECT_EQ(requests.count(), 0u);
}

TEST_F(BanListRequestTest, RepliesWhileTheWindowIsOpenDoNotConfuseWhichRequestEnds) {
    const struct {
        const char* name;
        bool teardown;  // the connection goes down while the window is open
    } cases[] = {{"new question in front", false}, {"all discarded", true}};
    for (const auto& c : cases) {
        requests.discardrequests();
        requests.requestbanlist("#chan", nullptr);
        peers.window = [&](const std::string&, const Strings&) {
            if (c.teardown) requests.discardrequests();
            requests.requestversion("bob", RequestPurpose::Display, nullptr);
            return Strings{};
        };
        replies.banListEnd("#chan");
        ASSERT_EQ(requests.count(), 1u) << c.name;
        EXPECT_EQ(requests.at(0).kind, RequestKind::Version) << c.name;
    }
}

}  // namespace
}  // namespace nalvo::test
