#pragma once

#include <cstdint>
#include <string>

#include "core/common/network_id.h"
#include "core/common/signal.h"

namespace nalvo {

class NalvoClient;
class Network;

/// The network the user is looking at: the network of the conversation last shown that has a
/// chat ("Server Msgs.", a channel, a private or DCC chat). Pages of no network (settings, the
/// section pages, files) and tiles leave it as it was, so the raw console on the settings
/// page is the one of the network the user came from. While several networks are open, the
/// window title, the status line and the raw console name it; with one, they read as ever.
class NetworkInView {
  public:
    explicit NetworkInView(NalvoClient& client);
    NetworkInView(const NetworkInView&) = delete;
    NetworkInView& operator=(const NetworkInView&) = delete;

    Network& network() const;
    /// Its name as its picker row shows it (its NETWORK=, else its server's host); empty while
    /// it is the only network, or before it has a server.
    std::string name() const;
    /// The window title: the program's caption, then " - " and the name.
    std::string windowTitle() const;
    /// The name and where its connection stands ("OtherNet: connected"); empty with no name.
    std::string connectionText() const;

    /// Another network came into view, or the texts above changed (a name, the connection's
    /// state, a network opened or closed).
    Signal<> changed;
    /// Another network came into view, or the connection of the one in view changed its state:
    /// the controls that act on the network in view follow it.
    Signal<> connectionChanged;

  private:
    void follow(NetworkId id);
    void watchConnection();
    void refresh();

    NalvoClient& m_client;
    NetworkId m_id = kFirstNetwork;
    std::string m_title;
    std::string m_connectionText;
    Signal<>::Connection m_displayChanged;
    Signal<std::uint64_t>::Connection m_rowChanged;
    Signal<std::uint64_t>::Connection m_removed;
    Signal<>::Connection m_stateChanged;
};

}  // namespace nalvo
