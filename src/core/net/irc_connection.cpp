#include "core/net/irc_connection.h"
#include "core/common/text.h"

#include <cctype>
#include <cerrno>

#include "core/chat/mirc_codes.h"
#include "core/chat/status_line.h"
#include "core/chat/utf8.h"
#include "core/common/delimiters.h"
#include "core/common/program_info.h"
#include "core/net/connection_peers.h"
#include "core/net/irc_message.h"
#include "core/net/irc_url.h"
#include "core/net/isupport_reader.h"
#include "core/net/line_framing.h"
#include "core/net/numeric_handler.h"
#include "core/net/outgoing_message.h"
#include "core/net/port_selection.h"
#include "core/net/raw_console.h"
#include "core/net/saved_server.h"
#include "core/net/server_time.h"
#include "core/net/socket_errors.h"
#include "core/net/user_name.h"
#include "core/ports/clock.h"
#include "core/ports/prompts.h"
#include "core/settings/password_keeper.h"
#include "core/settings/recent_connections.h"
#include "core/settings/server_tree.h"
#include "core/settings/settings.h"

namespace nalvo {

namespace {

// A port as the recent list keeps it: "+6697" for a TLS port.
std::string portWithMark(int port, bool tls) {
    return (tls ? "+" : "") + std::to_string(port);
}

// A PING's token goes back, but never a CTCP delimiter: routers' NAT helpers take "\x01DCC"
// anywhere in a line for a DCC offer and open a port for it.
std::string pong(std::string token) {
    std::erase(token, kCtcp);
    return "PONG " + token;
}

bool startsWithWord(std::string_view line, std::string_view word) {
    if (line.size() < word.size() || !equalsNoCase(line.substr(0, word.size()), word)) return false;
    return line.size() == word.size() || line[word.size()] == ' ';
}

// The first parameter of a command line: the word after the command, past any blanks and a
// leading colon; empty when there is none.
std::string_view firstParameter(std::string_view line) {
    std::size_t start = line.find(' ');
    start = start == std::string_view::npos ? line.size() : line.find_first_not_of(' ', start);
    if (start == std::string_view::npos) return {};
    if (line[start] == ':') ++start;
    const std::string_view rest = line.substr(start);
    return rest.substr(0, rest.find(' '));
}

// "ab12..." as "AB:12:...", the way certificate fingerprints are usually shown.
std::string shownFingerprint(const std::string& hex) {
    std::string shown;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (i > 0 && i % 2 == 0) shown += ':';
        shown += static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i])));
    }
    return shown;
}

}  // namespace

IrcConnection::IrcConnection(Parts parts)
    : m_parts(parts),
      m_ircsocket(parts.sockets, parts.hostLookup, parts.timeouts),
      m_lookup(parts.sockets, parts.hostLookup, parts.timeouts),
      m_reader(parts.timers, parts.clock, [this](const std::string& line) { DispatchLine(line); }),
      m_numerics(std::make_unique<NumericHandler>(*this, parts.peers)),
      m_cap({[this](const std::string& line) { SendLine(line); },
             [this](const std::string& text) { showStatus(text); },
             [this] {
                 SendLine("QUIT");
                 TearDownConnection();
             },
             parts.timeouts, parts.crypto}),
      m_queue(parts.timers, parts.clock, [this](const OutgoingFrame& frame) { writeFrame(frame); }),
      m_silence(parts.timers, parts.clock,
                {[this] {
                     if (const auto ping = buildMessage("PING", {m_host}, {}, LastParam::Text))
                         for (const OutgoingFrame& frame : frameLine(*ping))
                             m_queue.sendAtOnce(frame);
                 },
                 [this](int seconds) { connectionSilent(seconds); }}),
      m_reconnect(
          parts.timers, parts.status, [this] { reconnectNow(); }, parts.jitter) {
    m_queueWatch = m_queue.changed.connect([this] { queueChanged(); });
    m_ircsocket.setTimeOut(kConnectTimeOutSeconds);
    m_ircsocket.OnConnect = [this] { OnServerConnect(); };
    m_ircsocket.OnRead = [this] { OnServerRead(); };
    m_ircsocket.OnTimeOut = [this] { OnServerTimeOut(); };
    m_ircsocket.OnDisconnect = [this] { OnServerDisconnect(); };
    m_ircsocket.OnConnectFailed = [this](const std::string& message) {
        OnServerConnectFailed(message);
    };
    m_ircsocket.OnCertificateRefused = [this](const CertificateProblem& problem) {
        OnCertificateRefused(problem);
    };
    m_lookup.OnAsyncComplete = [this](const TAsyncHostInfo& info) { OnLookupComplete(info); };
    loadNickname();
}

IrcConnection::~IrcConnection() = default;

void IrcConnection::loadNickname() {
    const Settings::User& user = m_parts.settings.user;
    m_currentNick = user.lastNick;
    if (!user.nicks.empty()) {
        m_currentNick = user.nicks.front();
        for (const std::string& nick : user.nicks)
            if (toLowerAscii(nick) == toLowerAscii(user.lastNick)) m_currentNick = nick;
    }
    m_firstTried = m_lastTried = m_currentNick;
    stateChanged();
}

bool IrcConnection::enter(ConnectionEvent event) {
    const std::optional<ConnectionState> next = nextConnectionState(m_state, event);
    if (!next) return false;
    m_state = *next;
    return true;
}

void IrcConnection::showStatus(const std::string& text) {
    m_parts.status.add(text);
}

void IrcConnection::ConnectToSelectedServer(const ServerNode& server) {
    if (m_parts.serverTree.kind(server) != ServerNodeKind::Server) return;
    ConnectToSelectedServer(m_parts.serverTree.record(server),
                            m_parts.serverTree.description(server));
}

void IrcConnection::ConnectToSelectedServer(const ServerRecord& server,
                                            const std::string& description) {
    if (!canConnect() || server.address.empty() || server.ports.empty()) return;
    const PortChoice choice = choosePort(server.ports, server.address, m_host, m_port, m_tls);
    if (!choice.valid) {
        m_parts.prompts.message(std::string(kProgramCaption),
                                "You have specified an invalid Port: " + server.ports);
        return;
    }
    const ServerRecord revealed = withPasswords(server);
    // Asking the secret store may have let the user start another connection meanwhile.
    if (!canConnect()) return;
    prepare(server.address, server.ports, choice);
    m_password = revealed.password;
    m_sasl = revealed.sasl;
    m_commands = m_commandsOnReconnect = server.commands;
    m_joinAfterLogin.clear();
    m_clientCertificate = server.clientCertificate;
    m_trustedFingerprint = server.trustedFingerprint;
    m_description = description;
    startLookup();
}

void IrcConnection::connectToRecent(std::size_t index) {
    if (!canConnect() || index >= m_parts.recent.size()) return;
    const RecentConnection entry = m_parts.recent.RecentEntry(index);
    const PortChoice choice = choosePort(entry.port, entry.host, {}, 0);
    if (entry.host.empty() || !choice.valid) return;
    // Only the password of this very server may go out, never the last one used.
    const ServerNode* server = m_parts.serverTree.findServer(entry.host, entry.display);
    const ServerRecord record =
        server ? withPasswords(m_parts.serverTree.record(*server)) : ServerRecord{};
    // Asking the secret store may have let the user start another connection meanwhile.
    if (!canConnect()) return;
    m_description = entry.display;
    prepare(entry.host, entry.port, choice);
    m_commands = m_commandsOnReconnect = entry.command;
    m_password = record.password;
    m_sasl = record.sasl;
    m_clientCertificate = record.clientCertificate;
    m_trustedFingerprint = record.trustedFingerprint;
    startLookup();
}

void IrcConnection::connectToUrl(const IrcUrl& url) {
    if (!canConnect()) return;
    // A saved server at this address logs in as it does from the server list; its connect
    // commands stay with the list, as the address names its own channel.
    const std::optional<ServerRecord> saved =
        savedServerFor(m_parts.serverTree, url.host, url.port);
    const ServerRecord record = saved ? withPasswords(*saved) : ServerRecord{};
    // Asking the secret store may have let the user start another connection meanwhile.
    if (!canConnect()) return;
    const PortChoice choice{true, url.port, url.tls};
    prepare(url.host, (url.tls ? "+" : "") + std::to_string(url.port), choice);
    m_password = record.password;
    m_sasl = record.sasl;
    m_commands.clear();
    m_commandsOnReconnect.clear();
    m_clientCertificate = record.clientCertificate;
    m_trustedFingerprint = record.trustedFingerprint;
    if (!url.channel.empty()) m_joinAfterLogin.push_back(url.channel);
    m_description = url.host;
    startLookup();
}

void IrcConnection::prepare(const std::string& host, const std::string& portList,
                            const PortChoice& choice) {
    // A connect command of the user's ends any reconnecting to the server before.
    m_reconnect.cancel();
    m_reconnectArmed = false;
    m_rejoin.clear();
    m_host = host;
    m_portList = portList;
    m_port = choice.port;
    m_tls = choice.tls;
    m_acceptedOnce.clear();
    m_joinAfterLogin.clear();
}

void IrcConnection::startLookup() {
    if (!enter(ConnectionEvent::LookupStarted)) return;
    showStatus("");
    showStatus("Looking up " + m_description + "...");
    stateChanged();
    m_lookup.LookupName(m_host);
}

void IrcConnection::OnLookupComplete(const TAsyncHostInfo& info) {
    if (m_state != ConnectionState::LookingUp) return;
    if (info.error != 0 || info.address.empty()) {
        enter(ConnectionEvent::LookupFailed);
        showStatus("Can't find " + m_host + ". Check Server Info and try again.");
        // A name that stops resolving while the network is away comes back with it.
        if (m_reconnectArmed) m_reconnect.start(m_host);
        stateChanged();
        return;
    }
    enter(ConnectionEvent::LookupSucceeded);
    m_serverAddress = info.address;
    StartConnection(m_serverAddress, m_port);
}

void IrcConnection::StartConnection(const std::string& address, int port) {
    m_parts.raw.clearView();
    stateChanged();
    m_ircsocket.setPort(std::to_string(port));
    m_ircsocket.setAddress(address);
    m_ircsocket.setTls({m_tls, m_host,
                        m_acceptedOnce.empty() ? m_trustedFingerprint : m_acceptedOnce,
                        m_clientCertificate});
    const Settings::Connection& options = m_parts.settings.connection;
    const std::string proxyPassword = options.proxyHost.empty()
                                          ? std::string()
                                          : revealed(options.proxyPassword, "the proxy password");
    m_ircsocket.setProxy({options.proxyHost, static_cast<std::uint16_t>(options.proxyPort),
                          options.proxyUser, proxyPassword});
    showStatus("Attempting to Connect to " + m_host + " on Port " + portText());
    try {
        m_ircsocket.Connect();
    } catch (const SocketException& error) {
        showStatus(error.what());
        if (error.code() == EADDRNOTAVAIL)
            showStatus("Can't Connect: " + m_host + " is not available (check spelling of HOST).");
    }
}

std::string IrcConnection::revealed(const std::string& field, const std::string& what) {
    return m_parts.passwords ? m_parts.passwords->reveal(field, what) : field;
}

ServerRecord IrcConnection::withPasswords(ServerRecord record) {
    record.password = revealed(record.password, "the server password of " + record.address);
    // EXTERNAL logs in with the certificate: its stored password is not asked for.
    if (record.sasl.mechanism != "EXTERNAL")
        record.sasl.password =
            revealed(record.sasl.password, "the SASL password of " + record.sasl.account);
    return record;
}

std::string IrcConnection::portText() const {
    return std::to_string(m_port) + (m_tls ? " (TLS)" : "");
}

void IrcConnection::OnServerConnect() {
    if (!enter(ConnectionEvent::SocketConnected)) return;
    // Nothing learnt from an earlier server carries over to this one.
    m_serverPrefix.clear();
    m_features.reset();
    m_reader.reset();
    const Settings::Connection& options = m_parts.settings.connection;
    m_queue.setPace({options.queueBurst, options.queueIntervalMs});
    m_rejoin.newConnection();
    m_silence.start(options.pingTimeoutSeconds);
    m_userEnded = false;
    m_reconnectArmed = options.reconnect;
    showStatus("Connected - Logging In...");
    // A user who has not chosen a nickname yet is not sent out under the placeholder.
    if (m_parts.settings.user.nicks.empty() && equalsNoCase(m_currentNick, kPlaceholderNick))
        m_currentNick = m_fallbackNick;
    stateChanged();
    m_firstTried = m_lastTried = m_currentNick;
    // The login lines go out at once: a server without CAP registers the client as ever, one
    // with CAP holds the registration until the negotiation ends.
    m_cap.begin(m_sasl);
    if (!m_password.empty()) sendMessage(*this, "PASS", {m_password});
    sendMessage(*this, "NICK", {m_currentNick});
    const Settings::User& user = m_parts.settings.user;
    // Servers refuse a USER line whose user name has blanks or an "@" in it, or none at all:
    // the e-mail setting is reduced to a name they accept.
    sendMessage(*this, "USER",
                {ircUserName(user.email, m_currentNick), "empty", "empty", trimmed(user.name)},
                LastParam::Text);
    m_localAddress = m_ircsocket.LocalAddress();
    m_parts.peers.openIdentListener(m_ircsocket.Ports());
}

void IrcConnection::OnServerRead() {
    if (!isConnected()) return;
    // Everything readable now is taken in this one event: the line loop then hands a burst on
    // in batches, a turn of the event loop each, instead of a batch per piece all at once.
    std::string bytes = m_ircsocket.receiveAll();
    if (bytes.empty()) return;
    m_silence.heard();
    m_reader.receive(std::move(bytes));
}

void IrcConnection::OnServerTimeOut() {
    showStatus("Connection Timeout - Can't find Server");
    TearDownConnection();
}

void IrcConnection::OnServerDisconnect() {
    if (!isAttempt(m_state)) return;
    // The server's last lines (its ERROR above all) may still wait in the line loop, which
    // let this event in: they are handled first, then the connection is torn down.
    m_reader.finish([this] { TearDownConnection(); });
}

void IrcConnection::OnServerConnectFailed(const std::string& message) {
    showStatus(message);
    TearDownConnection();
}

void IrcConnection::OnCertificateRefused(const CertificateProblem& problem) {
    // Whatever the answer, the decision is the user's: nothing reconnects by itself.
    m_reconnectArmed = false;
    const std::string caption(kProgramCaption);
    if (problem.changed) {
        showStatus("WARNING: the certificate of " + m_host +
                   " is not the one you trusted. Not connected.");
        m_parts.prompts.message(
            caption,
            "The certificate of " + m_host +
                " has CHANGED since you trusted it.\n\nTrusted SHA-256 fingerprint:\n" +
                shownFingerprint(m_acceptedOnce.empty() ? m_trustedFingerprint : m_acceptedOnce) +
                "\n\nSHA-256 fingerprint now:\n" + shownFingerprint(problem.fingerprint) +
                "\n\nSomeone may be listening in on the connection, so nothing was "
                "sent. If the server's operators really changed the certificate, clear "
                "the trusted fingerprint in the server's settings and connect again.");
        TearDownConnection();
        return;
    }
    showStatus("The certificate of " + m_host + " was not accepted: " + problem.reason);
    const int answer = m_parts.prompts.choose(
        "Certificate Not Trusted",
        "The certificate of " + m_host + " could not be verified:\n" + problem.reason +
            "\n\nSHA-256 fingerprint:\n" + shownFingerprint(problem.fingerprint),
        {"Cancel", "Connect Once", "Trust This Certificate"});
    // The user may have disconnected or connected elsewhere while the question was open.
    if (m_state != ConnectionState::Connecting) return;
    if (answer == 1 || answer == 2) {
        if (answer == 2) trustFingerprint(problem.fingerprint);
        m_acceptedOnce = problem.fingerprint;
        StartConnection(m_serverAddress, m_port);
        return;
    }
    TearDownConnection();
}

void IrcConnection::trustFingerprint(const std::string& fingerprint) {
    m_trustedFingerprint = fingerprint;
    ServerTree& tree = m_parts.serverTree;
    const ServerNode* found = tree.findServer(m_host, m_description);
    ServerNode* server = found ? tree.nodeAt(tree.indexOf(*found)) : nullptr;
    if (!server) {
        showStatus("The certificate is trusted until the program closes (" + m_host +
                   " is not in the server list).");
        return;
    }
    ServerRecord record = tree.record(*server);
    record.trustedFingerprint = fingerprint;
    tree.setRecord(*server, record);
    showStatus("The certificate of " + m_host + " is trusted from now on.");
}

void IrcConnection::reconnectNow() {
    if (m_state != ConnectionState::Idle || !m_reconnectArmed) return;
    // The port that worked is tried first, then the list is walked as for any attempt.
    const PortChoice choice = choosePort(m_portList, m_host, m_host, m_port, m_tls);
    if (!choice.valid) return;
    m_port = choice.port;
    m_tls = choice.tls;
    m_commands = m_commandsOnReconnect;
    startLookup();
}

void IrcConnection::connectionSilent(int seconds) {
    showStatus("No answer from the server for " + std::to_string(seconds) +
               " seconds (Ping timeout).");
    TearDownConnection();
}

void IrcConnection::writeFrame(const OutgoingFrame& frame) {
    m_ircsocket.SendBytes(frame.wire);
    if (m_parts.raw.showRawData())
        m_parts.raw.RawConsoleWrite(frame.shown, RawConsole::Direction::User);
}

std::size_t IrcConnection::cancelQueuedLines() {
    const std::size_t count = m_queue.cancelWaiting();
    if (count > 0)
        showStatus(std::to_string(count) + (count == 1 ? " line was" : " lines were") +
                   " not sent.");
    return count;
}

void IrcConnection::prepareReconnect() {
    m_rejoin.remember(m_parts.peers.openChannels());
}

void IrcConnection::DispatchLine(const std::string& received) {
    m_parts.raw.RawConsoleWrite(received, RawConsole::Direction::Server);
    const IrcMessage message = parseIrcMessage(received);
    if (message.command.empty()) return;
    if (m_cap.handle(message)) return;
    const auto batchEnded = [this](const NetBatch& batch) {
        m_parts.peers.handleNetBatch(batch);
        for (const IrcMessage& line : batch.others)
            if (isConnected()) dispatchUntagged(line);
    };
    if (m_batches.take(message, batchEnded)) return;
    const std::string* time = m_cap.enabled("server-time") ? message.tag("time") : nullptr;
    const std::int64_t receivedAt = m_parts.clock.unixSeconds() * 1000;
    std::optional<std::int64_t> lineTime = time ? parseServerTime(*time) : std::nullopt;
    if (lineTime) lineTime = plausibleLineTime(*lineTime, receivedAt);
    if (message.command == "001" && !message.hasUserAddress()) {
        m_cap.registered();
        // The login in the server's own time where it says, so that its clock and ours need
        // not agree for its replay to be told from live lines.
        m_loginMillis = lineTime.value_or(receivedAt);
    }
    const bool replayed =
        m_batches.replayed(message) || (lineTime && m_loginMillis && *lineTime < *m_loginMillis);
    m_parts.peers.setLineTime(lineTime);
    m_parts.peers.setLineReplayed(replayed);
    dispatchUntagged(message);
    m_parts.peers.setLineTime(std::nullopt);
    m_parts.peers.setLineReplayed(false);
}

void IrcConnection::dispatchUntagged(const IrcMessage& message) {
    // "PING :token" and "PING token" are both answered with the same token, also a PING in
    // the server's name.
    if (message.command == "PING") {
        SendLine(pong(std::string(message.paramsFrom(0))));
        return;
    }
    if (message.source.empty()) {
        if (message.command == "ERROR" && message.trailing && message.params.size() == 1) {
            std::string text = message.params.front();
            const std::size_t bracket = text.find('(');
            if (bracket != std::string::npos) text.erase(0, bracket);
            showStatus(text);
            TearDownConnection();
        }
        return;
    }
    if (m_serverPrefix.empty()) {
        m_numerics->HandleServerLine(message);
        return;
    }
    // The prefix is a whole word: ":ircbot!b@h" is a user, not the server "irc".
    if (std::string_view(m_serverPrefix).substr(1) == message.source)
        m_numerics->HandleServerLine(message);
    else
        m_parts.peers.handleUserLine(message);
}

void IrcConnection::SendLine(const std::string& line) {
    send(line, std::nullopt);
}

void IrcConnection::sendAnswer(const Asker& asker, const std::string& line) {
    send(line, asker);
}

void IrcConnection::send(const std::string& given, const std::optional<Asker>& asker) {
    if (!isConnected()) return;
    // A server that takes nothing but UTF-8 gets text in another encoding (an imported away
    // text, bytes typed raw) re-encoded, as the client shows it.
    const std::string line =
        m_features.utf8Only() && !isValidUtf8(given) ? toDisplayUtf8(given) : given;
    m_rejoin.noteOutgoing(line);
    // A QUIT, or a KILL of oneself, ends the connection on the user's word: the server's
    // ERROR that follows is no reason to come back.
    const bool quit = startsWithWord(line, "quit");
    const std::string_view killed = startsWithWord(line, "kill") ? firstParameter(line) : "";
    if (quit || (!killed.empty() && equalsNoCase(killed, m_currentNick))) m_userEnded = true;
    // The server's PING must be answered even behind a long paste, and a QUIT must not wait.
    // The registration (CAP, PASS, NICK, USER, AUTHENTICATE) is a short exchange the server
    // waits for: the pace applies from the login on, with a full bucket.
    const bool atOnce = quit || startsWithWord(line, "pong") || !isLoggedIn();
    for (OutgoingFrame& frame : frameLine(line)) {
        if (atOnce)
            m_queue.sendAtOnce(frame);
        else
            m_queue.send(std::move(frame), asker);
    }
}

std::string IrcConnection::NextNickname(const std::string& nick) const {
    const std::vector<std::string>& nicks = m_parts.settings.user.nicks;
    if (nicks.empty()) return nick;
    const std::string wanted = toLowerAscii(nick);
    for (std::size_t i = 0; i + 1 < nicks.size(); ++i)
        if (toLowerAscii(nicks[i]) == wanted) return nicks[i + 1];
    return nicks.front();
}

void IrcConnection::nicknameAccepted(const std::string& nick) {
    if (!enter(ConnectionEvent::NicknameAccepted)) return;
    // The welcome's nick is the one the client sends from now on (a NICK after login, say):
    // one with blanks or control bytes is not taken, the nick asked for stays.
    if (isPlainNick(nick)) m_currentNick = nick;
    showStatus("You are now " + m_currentNick + ".");
    stateChanged();
}

void IrcConnection::firstNicknameRefused() {
    forgetServerPrefix();
    const std::string next = NextNickname(m_lastTried);
    if (toLowerAscii(next) == toLowerAscii(m_firstTried)) {
        showStatus("All your Nicknames are in use by other users.  Please create a new Nickname.");
        m_reconnectArmed = false;
        TearDownConnection();
        return;
    }
    showStatus(m_lastTried + " is already in use, trying " + next + " instead...");
    sendMessage(*this, "NICK", {next});
    m_lastTried = next;
}

void IrcConnection::nicknameInUse(const std::string& nick) {
    if (isLoggedIn()) {
        showStatus("ERROR: " + nick + " is already in use.");
        return;
    }
    const std::string next = NextNickname(nick);
    if (toLowerAscii(next) == toLowerAscii(m_firstTried)) {
        showStatus(
            "ERROR: All your Nicknames are in use by other users.  Please create a new Nickname.");
        m_reconnectArmed = false;
        TearDownConnection();
        return;
    }
    showStatus(nick + " is already in use, trying " + next + " instead...");
    sendMessage(*this, "NICK", {next});
    m_currentNick = next;
    stateChanged();
}

void IrcConnection::setCurrentNickname(const std::string& nick) {
    m_currentNick = nick;
    stateChanged();
}

void IrcConnection::readServerFeatures(std::string_view rest) {
    const std::string network = m_features.network();
    readIsupport(rest, m_features);
    if (!m_features.network().empty() && m_features.network() != network)
        showStatus("Connected to the " + m_features.network() + " network.");
}

void IrcConnection::loginComplete(const std::string& addressedNick) {
    if (!enter(ConnectionEvent::MotdEnded)) return;
    m_reconnect.succeeded();
    ConnectionPeers& peers = m_parts.peers;
    const Settings::Messages& messages = m_parts.settings.messages;
    peers.setJoinSelectedEnabled(true);
    peers.raiseEvent("You Connecting to Server");
    if (addressedNick != m_currentNick && toLowerAscii(addressedNick) != "auth")
        sendMessage(*this, "NICK", {m_currentNick});
    showStatus("Ready.");
    m_parts.recent.AddRecent(m_description, m_host, portWithMark(m_port, m_tls), m_commands);
    peers.startLagTimer();
    m_port += kLoggedInPortMarker;
    peers.setChannelListEnabled(true);
    // Behind a bouncer the session is shared with the user's other devices: only a switch
    // that is on is said, so that logging in here does not undo an away set elsewhere.
    const bool shared = m_cap.behindBouncer();
    if (messages.invisible || !shared)
        sendMessage(*this, "MODE", {m_currentNick, messages.invisible ? "+i" : "-i"});
    if (messages.isAway)
        sendMessage(*this, "AWAY", {expandCodeEscapes(messages.away)}, LastParam::Text);
    else if (!shared)
        SendLine("AWAY");
    peers.startFileServerIfOn();
    runConnectCommands();
    stateChanged();
}

void IrcConnection::runConnectCommands() {
    const std::string commands = m_commands;
    m_commands.clear();
    std::size_t start = 0;
    while (start <= commands.size()) {
        const std::size_t cut = commands.find(kCommandSeparator, start);
        const std::string piece = commands.substr(start, cut - start);
        if (!trimmed(piece).empty()) m_parts.peers.runcommand(piece);
        if (cut == std::string::npos) break;
        start = cut + kCommandSeparator.size();
    }
    for (const std::string& channel : m_joinAfterLogin)
        sendMessage(*this, "JOIN", {channel});
    m_joinAfterLogin.clear();
    // After a reconnect the channels that were open come back, unless joined just now.
    for (const std::string& join : m_rejoin.takeJoinLines())
        SendLine(join);
}

void IrcConnection::ChangeNickname(const std::string& nick) {
    if (nick.empty()) return;
    m_parts.settings.user.lastNick = nick;
    if (!isConnected()) {
        m_currentNick = nick;
        stateChanged();
        return;
    }
    if (nick == m_currentNick) return;
    // A cut nick would be someone else's: a nick too long for this server is not asked for.
    if (const std::size_t most = m_features.nickLength(); most > 0 && nick.size() > most) {
        showStatus(nick + " is too long: this server takes Nicknames of up to " +
                   std::to_string(most) + " characters.");
        return;
    }
    sendMessage(*this, "NICK", {nick});
    showStatus("Trying to your change Nickname to " + nick + ".");
}

void IrcConnection::setInvisible(bool on) {
    m_parts.settings.messages.invisible = on;
    sendMessage(*this, "MODE", {m_currentNick, on ? "+i" : "-i"});
}

void IrcConnection::Disconnect() {
    if (m_reconnect.isWaiting() && !isAttempt(m_state)) {
        m_reconnect.cancel();
        m_reconnectArmed = false;
        m_rejoin.clear();
        m_joinAfterLogin.clear();
        showStatus("Reconnecting cancelled.");
        closeConversations();
        stateChanged();
        return;
    }
    m_userEnded = true;
    const Settings::Messages& messages = m_parts.settings.messages;
    if (messages.sendQuit)
        sendMessage(*this, "QUIT", {expandCodeEscapes(messages.quit)}, LastParam::Text);
    else
        SendLine("QUIT");
    TearDownConnection();
}

void IrcConnection::Quit(const std::string& reason) {
    if (reason.empty()) {
        Disconnect();
        return;
    }
    m_userEnded = true;
    sendMessage(*this, "QUIT", {reason}, LastParam::Text);
    TearDownConnection();
}

void IrcConnection::closeForShutdown() {
    const Settings::Messages& messages = m_parts.settings.messages;
    if (messages.sendQuit)
        sendMessage(*this, "QUIT", {expandCodeEscapes(messages.quit)}, LastParam::Text);
    else
        SendLine("QUIT");
    const bool online = isConnected();
    m_reconnect.cancel();
    m_silence.stop();
    enter(ConnectionEvent::ProgramClosing);
    m_reader.reset();
    if (online) m_ircsocket.Close();
}

void IrcConnection::closeConversations() {
    m_parts.peers.closeConversations();
    m_parts.peers.showFirstPickerRow();
}

void IrcConnection::TearDownConnection() {
    // From here on nothing of this connection is handled: not the lines still buffered, not
    // those that Close() below reads, not a second teardown that one of them would ask for.
    const bool wasLoggedIn = isLoggedIn();
    if (!enter(ConnectionEvent::TearDownStarted)) return;
    m_reader.reset();
    ConnectionPeers& peers = m_parts.peers;
    const bool reconnect =
        m_reconnectArmed && !m_userEnded && m_parts.settings.connection.reconnect;
    // The channels are closed below; the list of those to rejoin is taken now. A failed
    // attempt of a reconnect keeps the list of the connection that dropped.
    if (reconnect && wasLoggedIn) prepareReconnect();
    m_silence.stop();
    m_queue.reset();

    peers.raiseEvent("you disconnecting from server");

    m_serverPrefix.clear();
    m_cap.reset();
    m_batches.reset();
    m_loginMillis.reset();

    peers.stopLagTimer();
    peers.discardrequests();

    m_firstTried = m_currentNick;
    peers.forgetHostLookup();
    peers.resetDccPrompts();

    peers.setJoinSelectedEnabled(false);

    showStatus("Disconnected.");
    m_ircsocket.Close();

    peers.clearNotifyStatus();
    peers.clearServerView();
    if (m_parts.raw.isLogging()) m_parts.raw.stopLogging(true);
    peers.stopFileServer();
    peers.closeDccConnections();
    peers.closeIdentListener();
    if (reconnect) {
        // A network blip should not cost the user what they were reading, nor the page they
        // were on; a failed attempt of the reconnect has nothing new to say.
        if (wasLoggedIn) peers.keepConversations();
    } else {
        closeConversations();
    }

    enter(ConnectionEvent::TearDownFinished);
    m_userEnded = false;
    if (reconnect) {
        m_reconnect.start(m_host);
    } else {
        m_reconnectArmed = false;
        m_reconnect.cancel();
        m_rejoin.clear();
        // The channel of an address the user opened is joined by the reconnect when the
        // login broke off before it was; without a reconnect it is dropped.
        m_joinAfterLogin.clear();
    }
    stateChanged();
}

}  // namespace nalvo
