#pragma once

#include <cstddef>
#include <string>

#include "core/common/signal.h"

namespace nalvo {

struct ServerNode;

/// What the connect page may ask of the IRC connection, and the state its buttons follow.
class ConnectionControl {
  public:
    virtual ~ConnectionControl() = default;

    /// The connect button, or a double click on a server of the server tree: nothing happens
    /// unless the node is a server.
    virtual void ConnectToSelectedServer(const ServerNode& server) = 0;
    /// A recent connection picked from the recent menu (index 0 is the newest).
    virtual void connectToRecent(std::size_t index) = 0;
    /// The disconnect button: QUIT (with the quit text when switched on) and teardown.
    virtual void Disconnect() = 0;
    /// The user picked or typed a nickname.
    virtual void ChangeNickname(const std::string& nick) = 0;
    /// The "Invisible" check box was clicked.
    virtual void setInvisible(bool on) = 0;
    /// Sends a line to the server (a raw line the user typed in the raw console); dropped
    /// while not connected.
    virtual void SendLine(const std::string& line) = 0;

    /// Connect and recent-connect are enabled: no attempt is under way.
    virtual bool canConnect() const = 0;
    /// Disconnect is enabled: from the start of an attempt until teardown.
    virtual bool canDisconnect() const = 0;
    /// The raw console's input line is enabled once the connection is established.
    virtual bool rawInputEnabled() const = 0;
    /// The nickname in use or wanted ("Your Nickname is: " shows it).
    virtual std::string currentNickname() const = 0;

    /// Lines waiting in the send queue for their turn to leave.
    virtual std::size_t queuedLines() const { return 0; }
    /// Drops the waiting lines (Escape in an empty entry box); returns how many there were.
    virtual std::size_t cancelQueuedLines() { return 0; }

    /// Fires whenever any of the above changes.
    Signal<> stateChanged;
    /// Fires whenever the number of waiting lines changes.
    Signal<> queueChanged;
};

}  // namespace nalvo
