// Other users' lines through the message handler into the conversations: a busy channel's
// messages, and members coming and going in a channel of thousands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/net/irc_connection.h"
#include "core/net/message_handler.h"
#include "core/net/message_peers.h"
#include "core/net/raw_console.h"
#include "core/net/socket_timeouts.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_host_lookup.h"
#include "fakes/fake_socket_factory.h"
#include "fakes/fake_time.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_peers.h"
#include "fakes/recording_prompts.h"

namespace {

using namespace nalvo;
using namespace nalvo::test;

// The client's parts around one message handler, with channel #busy open.
struct Client {
    Client()
        : settings(defaultSettings("/nonexistent")),
          raw(time, status, "/nonexistent"),
          timeouts(time),
          connection({sockets, lookup, timeouts, loop, prompts, status, raw, settings, tree, recent,
                      peers}),
          conversations({measurer, time, status, settings, "/nonexistent"}),
          messages({conversations, connection, settings, time, messagePeers, "/nonexistent"}) {
        settings.user.nicks = {"alpha"};
        settings.user.lastNick = "alpha";
        connection.loadNickname();
        conversations.pickersetup();
        conversations.openchannel("#busy").chatview->setViewSize(800, 600);
    }

    FakeTime time;
    FakeSocketFactory sockets;
    FakeHostLookup lookup;
    FakeEventLoop loop;
    RecordingPrompts prompts;
    StatusLine status;
    Settings settings;
    RawConsole raw;
    ServerTree tree;
    RecentConnections recent;
    RecordingPeers peers;
    SocketTimeouts timeouts;
    IrcConnection connection;
    FixedWidthMeasurer measurer;
    ConversationRegistry conversations;
    MessagePeers messagePeers;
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
