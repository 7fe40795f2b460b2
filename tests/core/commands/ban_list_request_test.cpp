#include <functional>
#include <string>
#include <vector>

#include "core/chat/registry_fixture.h"
#include "core/commands/pending_requests.h"
#include "core/commands/request_replies.h"
#include "fakes/recording_request_peers.h"
#include "fakes/recording_session.h"

namespace nalvo::test {
namespace {

using Strings = std::vector<std::string>;

class BanListRequestTest : public RegistryTest {
  protected:
    RecordingRequestPeers peers;
    Strings events;
    RecordingSession session;
    PendingRequests requests{{registry, time, settings, peers, session}};
    RequestReplies replies{requests, [this](const std::string& name, const Strings& values) {
                               events.push_back(name + " " + values.at(0));
                           }};
};

TEST_F(BanListRequestTest, MasksReachTheWindowAndTheChosenOnesAreUnbanned) {
    Tpickeritem& chan = registry.openchannel("#chan");
    requests.requestbanlist("#chan", &chan);
    EXPECT_TRUE(session.lines.empty());  // the caller sends the MODE line itself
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
    EXPECT_EQ(session.lines, Strings{"MODE #chan -b bob!*@*"});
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
