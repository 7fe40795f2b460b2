#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/basic_client_socket.h"
#include "core/net/cap_negotiation.h"
#include "core/net/connection_control.h"
#include "core/net/connection_state.h"
#include "core/net/irc_session.h"
#include "core/net/line_reader.h"
#include "core/net/net_batches.h"
#include "core/net/port_selection.h"
#include "core/net/reconnect_countdown.h"
#include "core/net/rejoin_list.h"
#include "core/net/send_queue.h"
#include "core/net/silence_watch.h"
#include "core/settings/first_identity.h"
#include "core/settings/server_record.h"

namespace nalvo {

class Clock;
class ConnectionPeers;
class Crypto;
class NumericHandler;
class PasswordKeeper;
class Prompts;
class RawConsole;
class RecentConnections;
class ServerTree;
class SocketTimeouts;
class StatusLine;
struct IrcUrl;
struct ServerRecord;
struct Settings;

/// The one connection to an IRC server: host lookup, connect with a port from the server's
/// port list, login with the user's nicknames, the line reader and the one sender of lines,
/// and the teardown back to "disconnected".
class IrcConnection : public ConnectionControl, public IrcSession {
  public:
    struct Parts {
        SocketFactory& sockets;
        HostLookup& hostLookup;
        SocketTimeouts& timeouts;
        Prompts& prompts;
        StatusLine& status;
        RawConsole& raw;
        Settings& settings;
        ServerTree& serverTree;
        RecentConnections& recent;
        ConnectionPeers& peers;
        TimerFactory& timers;
        Clock& clock;
        /// A number from 0 to 1 for spreading reconnect attempts; none gives 0.
        std::function<double()> jitter = {};
        /// The hashes of SCRAM logins; without them a SCRAM login fails with a notice.
        const Crypto* crypto = nullptr;
        /// Reads the passwords the files keep in the secret store; none takes every password
        /// field as the password itself.
        PasswordKeeper* passwords = nullptr;
    };

    static constexpr int kConnectTimeOutSeconds = 60;

    explicit IrcConnection(Parts parts);
    ~IrcConnection() override;
    IrcConnection(const IrcConnection&) = delete;
    IrcConnection& operator=(const IrcConnection&) = delete;

    // ConnectionControl and IrcSession
    void ConnectToSelectedServer(const ServerNode& server) override;
    void connectToRecent(std::size_t index) override;
    void Disconnect() override;
    void ChangeNickname(const std::string& nick) override;
    void setInvisible(bool on) override;
    /// Sends one line to the server; dropped while not connected.
    void SendLine(const std::string& line) override;
    void sendAnswer(const Asker& asker, const std::string& line) override;
    bool canConnect() const override { return m_state == ConnectionState::Idle; }
    /// Also while a reconnect is counted down: disconnect stops it.
    bool canDisconnect() const override { return isAttempt(m_state) || m_reconnect.isWaiting(); }
    bool rawInputEnabled() const override { return isOnline(m_state); }
    std::string currentNickname() const override { return m_currentNick; }
    /// The state "connected": lines are read and sent (from the connection to the teardown).
    bool isConnected() const override { return isOnline(m_state); }
    void setCurrentNickname(const std::string& nick) override;
    std::string serverHost() const override { return m_host; }
    void Quit(const std::string& reason) override;
    bool echoesMessages() const override { return m_cap.enabled("echo-message"); }
    bool capabilityEnabled(std::string_view name) const override { return m_cap.enabled(name); }
    const ServerFeatures& features() const override { return m_features; }

    /// Takes the selected nickname of the settings as the current nickname.
    void loadNickname();
    /// The nickname sent in place of the placeholder of a fresh install while the user has
    /// chosen none (made from the login name).
    void setFallbackNickname(std::string nick) { m_fallbackNick = std::move(nick); }
    /// Connects to the server of an irc:// or ircs:// address and joins its channel once
    /// logged in.
    void connectToUrl(const IrcUrl& url);
    /// Joins a channel as soon as the login in progress is complete.
    void joinAfterLogin(const std::string& channel) { m_joinAfterLogin.push_back(channel); }
    /// Reads the server record and starts the lookup; description is "<folder> - <name>".
    void ConnectToSelectedServer(const ServerRecord& server, const std::string& description);
    void TearDownConnection();
    /// The program is closing: QUIT goes out and the socket is closed without a teardown.
    void closeForShutdown();

    /// Lines waiting in the send queue, and dropping them (Escape in an empty entry box).
    std::size_t queuedLines() const override { return m_queue.waiting(); }
    std::size_t cancelQueuedLines() override;
    /// Drops the waiting answers to askers that are now ignored; returns how many there were.
    std::size_t dropAnswers(const std::function<bool(const Asker&)>& ignored) {
        return m_queue.dropAnswers(ignored);
    }
    bool reconnectPending() const { return m_reconnect.isWaiting(); }

    ConnectionState state() const { return m_state; }
    bool isLoggedIn() const { return m_state == ConnectionState::LoggedIn; }
    bool lookupPending() const { return m_state == ConnectionState::LookingUp; }
    const std::string& host() const { return m_host; }
    int port() const { return m_port; }
    const std::string& serverAddress() const { return m_serverAddress; }
    const std::string& localAddress() const { return m_localAddress; }
    const std::string& serverPrefix() const { return m_serverPrefix; }
    /// The capabilities negotiated with the server.
    const CapNegotiation& capabilities() const { return m_cap; }
    /// True from the connection until the server names the nickname it accepted.
    bool awaitingNickname() const { return m_state == ConnectionState::Registering; }

    /// The entry after nick in the user's nickname list; the first entry when nick is the last
    /// or not in the list.
    std::string NextNickname(const std::string& nick) const;

    // Called by the numeric replies.
    void learnServerPrefix(const std::string& prefix) { m_serverPrefix = prefix; }
    void forgetServerPrefix() { m_serverPrefix.clear(); }
    /// The server's first line named the nickname it accepted.
    void nicknameAccepted(const std::string& nick);
    /// The server's first line refused the nickname tried (432 or 433 to "*").
    void firstNicknameRefused();
    /// A later 433 for nick.
    void nicknameInUse(const std::string& nick);
    /// The end of the message of the day (or the server has none): the login is complete.
    /// A second end of MOTD in the same connection does nothing.
    void loginComplete(const std::string& addressedNick);
    void showStatus(const std::string& text);
    /// One 005 reply's parameters (the rest after the nick).
    void readServerFeatures(std::string_view rest);

  private:
    /// Moves to the state event leads to; false (and nothing changes) when the event means
    /// nothing in the current state.
    bool enter(ConnectionEvent event);
    void startLookup();
    void OnLookupComplete(const TAsyncHostInfo& info);
    void StartConnection(const std::string& address, int port);
    /// Sets what every connect command sets: the server, its ports and what to send.
    void prepare(const std::string& host, const std::string& portList, const PortChoice& choice);
    void OnCertificateRefused(const CertificateProblem& problem);
    void trustFingerprint(const std::string& fingerprint);
    void reconnectNow();
    void connectionSilent(int seconds);
    void writeFrame(const OutgoingFrame& frame);
    void send(const std::string& line, const std::optional<Asker>& asker);
    /// Gathers what a reconnect needs before the teardown closes the channels.
    void prepareReconnect();
    /// The connection is over for good: its conversations close.
    void closeConversations();
    void OnServerConnect();
    void OnServerRead();
    void OnServerTimeOut();
    void OnServerDisconnect();
    void OnServerConnectFailed(const std::string& message);
    void DispatchLine(const std::string& line);
    void dispatchUntagged(const IrcMessage& message);
    void runConnectCommands();
    std::string portText() const;
    // A password field as the password itself, read from the secret store where it is kept.
    std::string revealed(const std::string& field, const std::string& what);
    ServerRecord withPasswords(ServerRecord record);

    Parts m_parts;
    TBasicClientSocket m_ircsocket;
    TBasicClientSocket m_lookup;
    LineReader m_reader;
    std::unique_ptr<NumericHandler> m_numerics;
    CapNegotiation m_cap;
    NetBatches m_batches;
    SendQueue m_queue;
    SilenceWatch m_silence;
    ReconnectCountdown m_reconnect;
    RejoinList m_rejoin;
    Signal<>::Connection m_queueWatch;

    ConnectionState m_state = ConnectionState::Idle;

    std::string m_host;
    int m_port = 0;
    bool m_tls = false;
    std::string m_password;
    SaslAccount m_sasl;
    std::string m_commands;
    std::string m_portList;
    std::string m_commandsOnReconnect;
    std::string m_clientCertificate;
    std::string m_trustedFingerprint;
    std::string m_acceptedOnce;
    // A connection that got through drops and comes back by itself until the user ends it.
    bool m_reconnectArmed = false;
    bool m_userEnded = false;
    std::vector<std::string> m_joinAfterLogin;
    std::string m_description;
    std::string m_serverAddress;
    std::string m_localAddress;
    std::string m_serverPrefix;
    ServerFeatures m_features;
    // When this connection logged in; lines stamped earlier are a replay of history.
    std::optional<std::int64_t> m_loginMillis;

    std::string m_currentNick;
    std::string m_fallbackNick = nickFromLoginName({});
    std::string m_firstTried;
    std::string m_lastTried;
};

}  // namespace nalvo
