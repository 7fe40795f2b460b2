// Other users' lines through the message handler into the conversations: a busy channel's
// messages, members coming and going in a channel of thousands, and a netsplit with the
// channel's nick list on screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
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
#include "gui/tnicklistbox.h"
#include "widget_bench_main.h"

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
            client.messages.HandleUserLine(parseIrcMessage(line));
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
            client.messages.HandleUserLine(parseIrcMessage(line));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_JoinAndQuitInABigChannel)
    ->Arg(100)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

std::vector<NickList::Entry> members(int count) {
    std::vector<NickList::Entry> out;
    const char ranks[] = {NickList::kOther, NickList::kOther, NickList::kOther, NickList::kVoiced,
                          NickList::kOperator};
    for (int i = 0; i < count; ++i)
        out.push_back({ranks[i % 5], "member" + std::to_string(i)});
    return out;
}

// Every kind of membership line in a channel of `range` members: joins, parts, quits, nick
// changes and rank changes, each undone so the channel keeps its size.
void BM_ChurnInABigChannel(benchmark::State& state) {
    Client client;
    client.conversations.findchannel("#busy")->nicklist->addMany(
        members(static_cast<int>(state.range(0))));
    std::vector<std::string> lines;
    for (int i = 0; i < 200; ++i) {
        const std::string guest = "guest" + std::to_string(i);
        const std::string member = "member" + std::to_string((i * 37) % state.range(0));
        lines.push_back(":" + guest + "!g@h JOIN :#busy");
        lines.push_back(":" + guest + "!g@h PART #busy :later");
        lines.push_back(":" + guest + "!g@h JOIN :#busy");
        lines.push_back(":" + guest + "!g@h QUIT :bye");
        lines.push_back(":" + member + "!m@h NICK :away" + std::to_string(i));
        lines.push_back(":away" + std::to_string(i) + "!m@h NICK :" + member);
        lines.push_back(":op!o@h MODE #busy +v " + member);
        lines.push_back(":op!o@h MODE #busy -v " + member);
        lines.push_back(":op!o@h MODE #busy +o " + member);
        lines.push_back(":op!o@h MODE #busy -o " + member);
    }
    for (auto _ : state)
        for (const std::string& line : lines)
            client.messages.HandleUserLine(parseIrcMessage(line));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}
BENCHMARK(BM_ChurnInABigChannel)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// A netsplit in a channel of 10 000 shown in its nick list: 5 000 members quit, then join
// again, and the widget paints the result. Measured from the first line to the painted list.
void BM_NetsplitWithListShown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Client client;
        NickList& list = *client.conversations.findchannel("#busy")->nicklist;
        list.addMany(members(10000));
        const NickListLook look;
        Tnicklistbox box(
            list, [] { return std::string("me"); }, look);
        box.resize(150, 600);
        box.show();
        list.setSelected(3, true);
        QApplication::processEvents();
        std::vector<std::string> lines;
        for (int i = 0; i < 5000; ++i)
            lines.push_back(":member" + std::to_string(i * 2) +
                            "!m@h QUIT :irc.example.net irc2.example.net");
        for (int i = 0; i < 5000; ++i)
            lines.push_back(":member" + std::to_string(i * 2) + "!m@h JOIN :#busy");
        state.ResumeTiming();
        // Lines come in reads of about 50, with the event loop run between reads.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            client.messages.HandleUserLine(parseIrcMessage(lines[i]));
            if (i % 50 == 49) QApplication::processEvents();
        }
        box.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_NetsplitWithListShown)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return runWidgetBenchmarks(argc, argv);
}
