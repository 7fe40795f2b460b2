#pragma once

#include <string>
#include <vector>

#include "core/app/client_message_peers.h"
#include "core/app/client_peers.h"
#include "core/app/event_engine.h"
#include "core/app/event_sounds.h"
#include "core/chat/conversation_registry.h"
#include "core/chat/status_line.h"
#include "core/commands/typed_text.h"
#include "core/net/irc_connection.h"
#include "core/net/message_handler.h"
#include "core/net/numeric_replies.h"
#include "core/net/raw_console.h"
#include "core/net/socket_timeouts.h"
#include "core/settings/channel_listing.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"
#include "core/settings/temp_folder.h"
#include "fakes/fake_sound.h"
#include "fakes/fixed_width_measurer.h"
#include "fakes/recording_prompts.h"
#include "integration/spin_loop.h"
#include "qt/qt_clock.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_host_lookup.h"
#include "qt/qt_socket_factory.h"
#include "qt/qt_timer.h"

namespace nalvo::test {

/// The client's connection on the real Qt adapters with its conversations and the message
/// handler and numeric replies wired as the client wires them, logged in as "alpha".
struct LiveChat {
    // Members are initialized in the order they are declared below, not in the order of this list.
    // Each member here is given only members declared above it: settings uses folder, connection
    // uses peers, tree and recent, and typed uses events. The lambdas capture this and reach
    // connection only when they are called.
    explicit LiveChat(std::uint16_t port)
        : settings(defaultSettings(folder.path())),
          timeouts(timers),
          raw(clock, status, folder.path()),
          conversations({measurer, clock, status, settings, folder.path()}),
          peers(conversations),
          connection({sockets, lookup, timeouts, loop, prompts, status, raw, settings, tree, recent,
                      peers}),
          eventSounds(sound, folder.path()),
          typed({conversations,
                 settings,
                 events,
                 [this](const std::string& line) { connection.SendLine(line); },
                 [this] { return connection.currentNickname(); },
                 [this] { return connection.isConnected(); },
                 {},
                 {}}),
          messagePeers(typed),
          messages({conversations, connection, settings, clock, messagePeers, folder.path()}),
          numericReplies({conversations, connection, channelList, numericPeers, folder.path()}) {
        // The identity is filled in before loadNickname() and before the connection logs in.
        settings.user.nicks = {"alpha"};
        settings.user.lastNick = "alpha";
        settings.user.email = "tester@example.net";
        settings.user.name = "Test User";
        connection.loadNickname();
        conversations.setSendLine([this](const std::string& line) { connection.SendLine(line); });
        conversations.pickersetup();
        // Every conversation added from now on gets a 100000 by 400 chat view. The connection is
        // kept in m_added, so this hook lasts as long as the LiveChat.
        m_added = conversations.added.connect([](Tpickeritem& record) {
            if (record.chatview) record.chatview->setViewSize(100000, 400);
        });
        // messages and numericReplies are declared after peers, so they are handed to peers here,
        // in the body, once both exist.
        peers.setMessageHandler(&messages);
        peers.setNumericReplies(&numericReplies);
        numericPeers.setMessageHandler(&messages);
        // One server under the tree's first group, at loopback and the given port; for example,
        // port 6667 becomes "6667". logIn() connects to it as children[0]->children[0].
        ServerRecord record;
        record.name = "Local";
        record.address = "127.0.0.1";
        record.ports = std::to_string(port);
        tree.setRecord(tree.addServer(*tree.root().children[0]), record);
    }

    // Returns false if spinUntil's default limit passes before the connection reports that it is
    // logged in.
    bool logIn() {
        connection.connectToServer(*tree.root().children[0]->children[0]);
        return spinUntil([&] { return connection.isLoggedIn(); });
    }

    TempFolder folder;
    QtClock clock;
    QtTimerFactory timers;
    QtEventLoop loop;
    QtSocketFactory sockets;
    QtHostLookup lookup;
    FixedWidthMeasurer measurer;
    RecordingPrompts prompts;
    StatusLine status;
    Settings settings;
    SocketTimeouts timeouts;
    RawConsole raw;
    ServerTree tree;
    RecentConnections recent;
    ConversationRegistry conversations;
    ClientPeers peers;
    IrcConnection connection;
    FakeSoundOutput sound;
    EventSounds eventSounds;
    EventEngine events{eventSounds};
    TypedText typed;
    ClientMessagePeers messagePeers;
    MessageHandler messages;
    ChannelListing channelList;
    ClientNumericPeers numericPeers;
    NumericReplies numericReplies;

  private:
    // Keeps the hook set up in the constructor connected for this object's lifetime.
    Signal<Tpickeritem&>::Connection m_added;
};

}  // namespace nalvo::test
