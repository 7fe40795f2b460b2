// Other users' lines through the message handler into the conversations: a busy channel's
// messages, and members coming and going in a channel of thousands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/net/message_handler.h"
#include "core/net/message_peers.h"
#include "core/settings/settings.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_session.h"

namespace {

using namespace nalvo;
using namespace nalvo::test;

// Hand-offs that cost nothing, so that only the handler and the conversations are measured.
class SilentPeers : public MessagePeers {
  public:
    void raiseEvent(Tpickeritem*, const std::string&, const std::vector<std::string>&) override {}
    void playRequestedSound(const std::string&) override {}
    bool isignored(const std::string&, const std::string&) override { return false; }
    bool floodcheck(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    void inboundprivate(const std::string&, const std::string&, const std::string&) override {}
    int findrequest(const std::string&, const std::string&) override { return -1; }
    void completerequest(int, const std::string&) override {}
    void startdccchat(const std::string&, bool) override {}
    void inboundDccSend(const std::string&, const std::string&, const std::string&,
                        const std::string&) override {}
    void inboundDccAccept(const std::string&, const std::string&) override {}
    void inboundDccChat(const std::string&, const std::string&, const std::string&,
                        const std::string&) override {}
    void inboundDccResume(const std::string&, const std::string&) override {}
    void sendfile(const std::string&, const std::string&, const std::string&) override {}
    bool fileServerOn() override { return false; }
    void runcommand(Tpickeritem&, const std::string&) override {}
};

// The client's parts around one message handler, with channel #busy open.
struct Client {
    Client()
        : settings(defaultSettings("/nonexistent")),
          conversations({measurer, time, status, settings, "/nonexistent"}),
          messages({conversations, session, settings, time, peers, "/nonexistent"}) {
        conversations.pickersetup();
        conversations.openchannel("#busy").chatview->setViewSize(800, 600);
    }

    FakeTime time;
    StatusLine status;
    Settings settings;
    RecordingSession session;
    FixedWidthMeasurer measurer;
    ConversationRegistry conversations;
    SilentPeers peers;
    MessageHandler messages;
};

void BM_ChannelMessages(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back(":nick" + std::to_string(i % 97) +
                        "!user@host.example PRIVMSG #busy :hello there, this is line " +
                        std::to_string(i));
    Client client;
    for (auto _ : state)
        for (const std::string& line : lines)
            client.messages.HandleUserLine(line);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_ChannelMessages)->Unit(benchmark::kMillisecond);

// Each member joins a channel of `range` members and quits again.
void BM_JoinAndQuitInABigChannel(benchmark::State& state) {
    Client client;
    std::vector<NickList::Entry> members;
    for (int i = 0; i < state.range(0); ++i)
        members.push_back({NickList::kOther, "member" + std::to_string(i)});
    client.conversations.findchannel("#busy")->nicklist->addMany(members);
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
        const std::string nick = "guest" + std::to_string(i);
        lines.push_back(":" + nick + "!g@h JOIN :#busy");
        lines.push_back(":" + nick + "!g@h QUIT :bye");
    }
    for (auto _ : state)
        for (const std::string& line : lines)
            client.messages.HandleUserLine(line);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_JoinAndQuitInABigChannel)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
