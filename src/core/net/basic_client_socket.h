#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/net/port_pair.h"
#include "core/net/socket_timeouts.h"
#include "core/ports/host_lookup.h"
#include "core/ports/socket.h"

namespace nalvo {

/// The outcome of LookupName: error 0 and the host's first address as dotted text, or the
/// resolver's non-zero error and no address.
struct TAsyncHostInfo {
    std::uint16_t error = 0;
    std::string errorText;
    std::string address;
};

/// An asynchronous TCP client socket that also runs host-name lookups. Every operation
/// returns at once; outcomes arrive later through the On... handlers, on the event-loop
/// thread. Any handler may Close, reconnect or destroy the socket.
///
/// Event order of one connection: OnConnect, then OnRead as long as the handler takes bytes,
/// then at most one of OnDisconnect (peer closed) or nothing (Close). A failed attempt gives
/// OnConnectFailed and never OnConnect; OnTimeOut reports an attempt that is still pending
/// after TimeOut seconds and leaves it open until Close.
class TBasicClientSocket {
  public:
    /// The most bytes one ReceiveChunk call returns.
    static constexpr std::size_t kChunkSize = 255;

    TBasicClientSocket(SocketFactory& sockets, HostLookup& lookup, SocketTimeouts& timeouts);
    ~TBasicClientSocket();
    TBasicClientSocket(const TBasicClientSocket&) = delete;
    TBasicClientSocket& operator=(const TBasicClientSocket&) = delete;

    /// Dotted IPv4 or textual IPv6 address to connect to.
    void setAddress(std::string address) { m_address = std::move(address); }
    const std::string& address() const { return m_address; }
    /// Decimal port text.
    void setPort(std::string port) { m_port = std::move(port); }
    const std::string& port() const { return m_port; }
    /// Whole seconds from Connect to OnTimeOut; 0 means never. Negative values are stored as 0.
    void setTimeOut(int seconds) { m_timeOut = seconds < 0 ? 0 : seconds; }
    int timeOut() const { return m_timeOut; }
    /// TLS for the next Connect (off by default).
    void setTls(TlsOptions tls) { m_tls = std::move(tls); }
    /// The proxy for the next Connect (none by default).
    void setProxy(ProxyOptions proxy) { m_proxy = std::move(proxy); }

    std::function<void()> OnConnect;
    std::function<void()> OnRead;
    std::function<void()> OnDisconnect;
    std::function<void()> OnTimeOut;
    /// The attempt failed; the message reads "Error N (text) connecting". The socket is
    /// already closed when this runs.
    std::function<void(const std::string& message)> OnConnectFailed;
    /// The attempt failed because the server's certificate was refused; when set it runs
    /// instead of OnConnectFailed for that case. The socket is already closed.
    std::function<void(const CertificateProblem& problem)> OnCertificateRefused;
    std::function<void(const TAsyncHostInfo& info)> OnAsyncComplete;

    /// Starts looking up host; the result arrives through OnAsyncComplete. Cancels a lookup
    /// still outstanding. A lookup has no time-out.
    void LookupName(const std::string& host);
    /// Starts connecting to Address and Port. Throws SocketException when that is impossible
    /// at once: no address, an address that is neither dotted IPv4 nor IPv6 (EADDRNOTAVAIL), a port
    /// that is not 1..65535 (EINVAL), or a connection that is already open.
    void Connect();
    /// Ends the lookup, the attempt or the connection, whichever exists. A connected socket
    /// first hands its unread bytes to OnRead; no OnDisconnect follows.
    void Close();
    /// Up to kChunkSize of the bytes now readable, unchanged; empty when none or not connected.
    std::string ReceiveChunk();
    /// All the bytes now readable, unchanged, in one piece; empty when none or not connected.
    std::string receiveAll();
    /// Hands all bytes to the network and returns their count; 0 and nothing sent when not
    /// connected.
    std::size_t SendBytes(const std::string& bytes);
    /// The local dotted address of the connection; empty when not connected.
    std::string LocalAddress() const;
    /// The ports of the connection, this end's and the server's; zeros when not connected.
    PortPair Ports() const;

    bool isConnected() const { return m_state == State::Connected; }
    bool isConnecting() const { return m_state == State::Connecting; }

  private:
    enum class State { Idle, Connecting, Connected };

    void handleConnected();
    void handleReadable();
    void handleDisconnected();
    void handleFailed(const SocketError& error);
    void handleTimeOut();
    void handleLookupDone(const LookupResult& result);
    /// Fires OnRead while bytes remain and the handler keeps taking them. Returns false when
    /// this object was destroyed meanwhile.
    bool deliverReadable();
    void releaseStream();

    SocketFactory& m_sockets;
    HostLookup& m_lookup;
    SocketTimeouts& m_timeouts;

    std::string m_address;
    std::string m_port;
    int m_timeOut = 0;
    TlsOptions m_tls;
    ProxyOptions m_proxy;

    State m_state = State::Idle;
    std::unique_ptr<StreamSocket> m_stream;
    std::optional<HostLookup::Id> m_lookupId;
    std::uint64_t m_bytesTaken = 0;
    bool m_closing = false;
    // Cleared on destruction, so a handler that destroys this object is noticed afterwards.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nalvo
