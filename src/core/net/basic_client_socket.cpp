/*
 * Drives a StreamSocket from SocketFactory as a client through the states Idle, Connecting and
 * Connected, reporting events through the On callbacks. Connect accepts only literal IPv4 or IPv6
 * addresses and a decimal port. A host name must first go through LookupName, whose result arrives
 * through OnAsyncComplete. Stream events enter through the handle methods. Any callback may
 * destroy the object, so m_alive is copied before each call and checked after it. The timeout
 * service runs only while connecting.
 */
#include "core/net/basic_client_socket.h"

#include <cerrno>

#include "core/net/socket_errors.h"

namespace nalvo {

namespace {

bool isDottedIpv4(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t digits = 0;
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        if (i == text.size()) break;
        if (text[i] != '.') return false;
        ++i;
    }
    return parts == 4;
}

// Textual IPv6 ("::1", "2001:db8::7", "::ffff:192.0.2.1"); the system checks the rest.
bool isIpv6Text(const std::string& text) {
    int colons = 0;
    for (const char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (c == ':')
            ++colons;
        else if (!hex && c != '.')
            return false;
    }
    return colons >= 2 && text.size() <= 45;
}

// Decimal text 1..65535, or 0 when it is anything else.
std::uint16_t parsePort(const std::string& text) {
    // Five digits at most keeps the value far from overflowing long; "00080" gives 80, and "0"
    // gives 0, which means invalid.
    if (text.empty() || text.size() > 5) return 0;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
}

// Builds the same message form that OnConnectFailed gets, but throws it.
[[noreturn]] void throwConnectError(int code) {
    throw SocketException(code, socketErrorMessage(code, errnoText(code), "connecting"));
}

}  // namespace

TBasicClientSocket::TBasicClientSocket(SocketFactory& sockets, HostLookup& lookup,
                                       SocketTimeouts& timeouts)
    : m_sockets(sockets), m_lookup(lookup), m_timeouts(timeouts) {}

// Clearing the shared flag tells any handler still on the stack, which copied the flag, to stop
// touching this object.
TBasicClientSocket::~TBasicClientSocket() {
    *m_alive = false;
    if (m_lookupId) m_lookup.cancel(*m_lookupId);
    m_timeouts.stop(this);
}

void TBasicClientSocket::LookupName(const std::string& host) {
    // A previous lookup is cancelled, so only the latest one can complete.
    if (m_lookupId) m_lookup.cancel(*m_lookupId);
    m_lookupId.reset();
    m_lookupId = m_lookup.lookup(host, [this](const LookupResult& r) { handleLookupDone(r); });
}

void TBasicClientSocket::Connect() {
    // All checks throw before a stream is created, so a refused Connect leaves the socket Idle.
    if (m_state != State::Idle) throw SocketException(0, "Socket Already opened");
    if (m_address.empty()) throw SocketException(0, "No address specified");
    if (!isDottedIpv4(m_address) && !isIpv6Text(m_address)) throwConnectError(EADDRNOTAVAIL);
    const std::uint16_t port = parsePort(m_port);
    if (port == 0) throwConnectError(EINVAL);

    m_stream = m_sockets.createStream();
    StreamHandlers handlers;
    handlers.connected = [this] { handleConnected(); };
    handlers.readable = [this] { handleReadable(); };
    handlers.disconnected = [this] { handleDisconnected(); };
    handlers.failed = [this](const SocketError& e) { handleFailed(e); };
    m_stream->setHandlers(std::move(handlers));
    if (!m_proxy.host.empty()) m_stream->setProxy(m_proxy);
    m_state = State::Connecting;
    // The timer starts only if OnTimeOut is set when Connect runs.
    if (m_timeOut > 0 && OnTimeOut) m_timeouts.start(this, m_timeOut, [this] { handleTimeOut(); });
    // The state is set before connecting, so events raised during connectTo already see
    // Connecting.
    m_stream->connectTo(m_address, port, m_tls);
}

void TBasicClientSocket::Close() {
    if (m_lookupId) m_lookup.cancel(*m_lookupId);
    m_lookupId.reset();
    m_timeouts.stop(this);
    // A Close from a handler that the closing drain itself called is finished by the outer one.
    if (!m_stream || m_closing) return;
    // Pending bytes go to OnRead first; m_closing makes handleDisconnected and nested Close calls
    // stand aside meanwhile.
    if (m_state == State::Connected) {
        m_closing = true;
        // False means a handler destroyed this object, so nothing more may be touched.
        if (!deliverReadable()) return;
    }
    releaseStream();
}

std::string TBasicClientSocket::ReceiveChunk() {
    if (m_state != State::Connected || !m_stream) return {};
    // m_bytesTaken counts every read so deliverReadable can tell whether a handler made progress.
    std::string bytes = m_stream->read(kChunkSize);
    m_bytesTaken += bytes.size();
    return bytes;
}

std::string TBasicClientSocket::receiveAll() {
    if (m_state != State::Connected || !m_stream) return {};
    std::string bytes = m_stream->read(m_stream->bytesAvailable());
    m_bytesTaken += bytes.size();
    return bytes;
}

std::size_t TBasicClientSocket::SendBytes(const std::string& bytes) {
    if (m_state != State::Connected || !m_stream) return 0;
    return m_stream->write(bytes);
}

std::string TBasicClientSocket::LocalAddress() const {
    if (m_state != State::Connected || !m_stream) return {};
    return m_stream->localAddress();
}

PortPair TBasicClientSocket::Ports() const {
    if (m_state != State::Connected || !m_stream) return {};
    return {.local = m_stream->localPort(), .remote = m_stream->peerPort()};
}

void TBasicClientSocket::handleConnected() {
    // A late or repeated connected event is ignored.
    if (m_state != State::Connecting) return;
    m_timeouts.stop(this);
    m_state = State::Connected;
    auto alive = m_alive;
    // A copy is called, so the handler may reassign OnConnect while it runs.
    if (auto onConnect = OnConnect) {
        onConnect();
        if (!*alive) return;
    }
    // Bytes that came in with the connection are reported only now, after OnConnect.
    deliverReadable();
}

void TBasicClientSocket::handleReadable() {
    // A stream may report readable before it reports connected; that case is treated as the
    // connection.
    if (m_state == State::Connecting && m_stream && m_stream->isConnected()) {
        handleConnected();
        return;
    }
    if (m_state == State::Connected) deliverReadable();
}

bool TBasicClientSocket::deliverReadable() {
    auto alive = m_alive;
    // OnRead is checked on each pass because a handler may clear it; the loop ends when no bytes
    // remain or the state leaves Connected.
    while (m_state == State::Connected && m_stream && m_stream->bytesAvailable() > 0 && OnRead) {
        const std::uint64_t takenBefore = m_bytesTaken;
        auto onRead = OnRead;
        onRead();
        if (!*alive) return false;
        // A handler that took nothing is not asked again until more bytes arrive; asking
        // again at once would spin forever.
        if (m_bytesTaken == takenBefore) break;
    }
    return true;
}

void TBasicClientSocket::handleDisconnected() {
    // A disconnect raised by our own Close is finished by Close itself.
    if (m_closing) return;
    if (m_state == State::Connecting) {
        // The peer closing during connect is reported as a connection failure.
        handleFailed({ECONNRESET, errnoText(ECONNRESET)});
        return;
    }
    if (m_state != State::Connected) return;
    m_timeouts.stop(this);
    // What the peer sent before closing is still delivered, then our side closes.
    if (!deliverReadable()) return;
    // A read handler may have closed the socket during the drain.
    if (m_state != State::Connected) return;
    releaseStream();
    if (auto onDisconnect = OnDisconnect) onDisconnect();
}

void TBasicClientSocket::handleFailed(const SocketError& error) {
    // Failures are reported only while connecting; later failures are ignored here.
    if (m_state != State::Connecting) return;
    m_timeouts.stop(this);
    releaseStream();
    // A refused certificate goes only to OnCertificateRefused when it is set, not to
    // OnConnectFailed.
    if (error.certificate && OnCertificateRefused) {
        auto onRefused = OnCertificateRefused;
        onRefused(*error.certificate);
        return;
    }
    const std::string text = error.text.empty() ? errnoText(error.code) : error.text;
    if (auto onFailed = OnConnectFailed)
        onFailed(socketErrorMessage(error.code, text, "connecting"));
}

void TBasicClientSocket::handleTimeOut() {
    if (m_state != State::Connecting) return;
    if (auto onTimeOut = OnTimeOut) onTimeOut();
}

void TBasicClientSocket::handleLookupDone(const LookupResult& result) {
    m_lookupId.reset();
    TAsyncHostInfo info;
    if (result.error != 0) {
        // The record's code is 16 bits; a number that does not fit must still read as failure.
        info.error = result.error > 0 && result.error <= 0xFFFF
                         ? static_cast<std::uint16_t>(result.error)
                         : std::uint16_t{0xFFFF};
        info.errorText = result.errorText;
    } else {
        info.address = result.address;
    }
    // The lookup id is cleared before the call, so the handler may start a new lookup.
    if (auto onComplete = OnAsyncComplete) onComplete(info);
}

void TBasicClientSocket::releaseStream() {
    // State and flags are reset before close(), so events raised by closing see Idle and are
    // ignored.
    m_state = State::Idle;
    m_closing = false;
    // The stream may be the one whose event is running now; the port allows destroying it.
    std::unique_ptr<StreamSocket> stream = std::move(m_stream);
    if (stream) stream->close();
}

}  // namespace nalvo
