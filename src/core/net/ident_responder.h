#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/ports/socket.h"

namespace nalvo {

class RawConsole;
class StatusLine;
struct Settings;

/// The ident responder on TCP port 113: opened when the IRC connection is established, it
/// answers the one identification query the server makes during the login with the user id
/// of the settings, then closes. When the port cannot be had (it needs privileges on most
/// systems), one notice goes to the status line and the login goes on without it.
class IdentResponder {
  public:
    struct Parts {
        SocketFactory& sockets;
        RawConsole& raw;
        StatusLine& status;
        const Settings& settings;
    };

    static constexpr std::uint16_t kPort = 113;
    /// A query is two port numbers; a peer that sends this much without a line end is cut off.
    static constexpr std::size_t kMaxQuery = 512;

    explicit IdentResponder(Parts parts);
    ~IdentResponder();
    IdentResponder(const IdentResponder&) = delete;
    IdentResponder& operator=(const IdentResponder&) = delete;

    /// Starts listening (the IRC connection is established).
    void open();
    /// Stops listening and drops a query connection (teardown, or after the answer).
    void close();
    bool isListening() const;

  private:
    void onAccept(std::unique_ptr<StreamSocket> peer);
    void OnIdentQuery();
    void dropPeer();

    Parts m_parts;
    std::unique_ptr<Listener> m_ident;
    std::unique_ptr<StreamSocket> m_peer;
    std::string m_query;
};

}  // namespace nalvo
