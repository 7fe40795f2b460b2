#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/channel_list_page.h"
#include "core/app/client_message_peers.h"
#include "core/app/client_numeric_peers.h"
#include "core/app/client_peers.h"
#include "core/app/client_request_peers.h"
#include "core/chat/network_conversations.h"
#include "core/commands/command_interpreter.h"
#include "core/commands/dns_lookup.h"
#include "core/commands/pending_requests.h"
#include "core/commands/request_replies.h"
#include "core/commands/typed_text.h"
#include "core/net/irc_connection.h"
#include "core/net/irc_url.h"
#include "core/net/lag_timer.h"
#include "core/net/message_handler.h"
#include "core/net/numeric_replies.h"
#include "core/net/raw_console.h"
#include "core/net/socket_timeouts.h"
#include "core/settings/channel_listing.h"
#include "core/settings/notify_watch.h"

namespace nalvo {

class AliasList;
class DccChatRequests;
class DccChats;
class DccTransfers;
class EventEngine;
class EventSounds;
class FavouriteChannels;
class FileServer;
class FloodGuard;
class IdentResponder;
class IgnoreList;
class NotifyList;
class PasswordKeeper;
class RecentConnections;
class ServerTree;
class StatusLine;
struct Platform;
struct Settings;

/// One IRC network: its connection with everything that lives and dies with it — the socket
/// time-outs, the raw console, the lag timer, the questions waiting for the server's answers,
/// the handlers of its lines, the channel list, typed text and commands — and the handle to
/// its conversations. What all networks share (settings, lists, DCC, the file server, scripts,
/// events) is lent to it by the client.
class Network {
  public:
    struct Parts {
        NetworkId id;
        Platform& platform;
        Settings& settings;
        StatusLine& status;
        ServerTree& serverTree;
        RecentConnections& recent;
        PasswordKeeper& passwords;
        ConversationRegistry& registry;
        EventEngine& events;
        EventSounds& sounds;
        AliasList& aliases;
        FavouriteChannels& favourites;
        IdentResponder& ident;
        DccChats& dccChats;
        DccChatRequests& dccChatRequests;
        DccTransfers& dccTransfers;
        FileServer& fileServer;
        NotifyList& notify;
        IgnoreList& ignore;
        FloodGuard& flood;
        std::filesystem::path programFolder;
        /// Raises a named event with no conversation of its own.
        std::function<void(const std::string& name, const std::vector<std::string>& values)>
            raiseEvent;
        /// Another user offered a DCC chat or file (for the desktop notice).
        std::function<void(const std::string& nick, const std::string& what)> dccOffered;
        /// Spreads reconnect attempts: a fraction in [0, 1).
        std::function<double()> jitter;
        /// "/connect": another network is opened on the server named.
        std::function<void(const IrcUrl& server)> openNetwork;
        /// A user on the notify list arrived on this network or left it (the network, the
        /// nick, the sentence that tells it).
        std::function<void(NetworkId network, const std::string& nick, const std::string& text)>
            watchedNickSeen;
        /// The connection's state changed (connecting, logged in, down).
        std::function<void()> stateChanged;
    };

    explicit Network(Parts parts);
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    NetworkId id() const { return m_id; }
    /// The network's name as its picker row shows it: its server's NETWORK=, else its host.
    /// Notify and ignore entries name networks by it.
    std::string name() const;
    const NetworkConversations& conversations() const { return m_conversations; }
    IrcConnection& connection() { return m_connection; }
    const IrcConnection& connection() const { return m_connection; }
    RawConsole& rawConsole() { return m_raw; }
    PendingRequests& requests() { return m_requests; }
    LagTimer& lagTimer() { return m_lagTimer; }
    TypedText& typed() { return m_typed; }
    CommandInterpreter& commands() { return m_interpreter; }
    MessageHandler& messages() { return m_messages; }
    ChannelListing& channelList() { return m_channelList; }
    ChannelListPage& channelListPage() { return m_channelListPage; }
    NotifyWatch& notifyWatch() { return m_notifyWatch; }

    /// Connects to an irc:// or ircs:// address; its channel is shown once joined.
    void connectToUrl(const IrcUrl& url);
    /// Opens a link to this network's server while it is connected or connecting: its
    /// channel is joined now or after the login.
    void joinFromUrl(const IrcUrl& url);
    /// "/server": leaves the server in use, if any, for the one named.
    void replaceServer(const IrcUrl& url);
    /// "/query nick text": the private chat opened or shown, the text said there.
    void query(const std::string& nick, const std::string& text);

  private:
    NetworkId m_id;
    NetworkConversations m_conversations;
    SocketTimeouts m_timeouts;
    RawConsole m_raw;
    ChannelListPage m_channelListPage;
    ClientRequestPeers m_requestPeers;
    PendingRequests m_requests;
    DnsLookup m_dns;
    LagTimer m_lagTimer;
    ClientPeers m_peers;
    IrcConnection m_connection;
    ChannelListing m_channelList;
    RequestReplies m_requestReplies;
    NotifyWatch m_notifyWatch;
    ClientNumericPeers m_numericPeers;
    NumericReplies m_numericReplies;
    TypedText m_typed;
    CommandInterpreter m_interpreter;
    ClientMessagePeers m_messagePeers;
    MessageHandler m_messages;
    Signal<>::Connection m_stateWatch;
    std::function<void()> m_stateChanged;
};

}  // namespace nalvo
