#pragma once

#include <optional>
#include <string_view>

namespace nalvo {

/// Where the one IRC connection stands. Only a connection in Registering, Registered or
/// LoggedIn has a socket that lines are read from and sent to.
enum class ConnectionState {
    Idle,         // disconnected, no attempt under way
    LookingUp,    // the server's host name is being resolved
    Connecting,   // the socket is connecting
    Registering,  // login lines sent; the server has not yet named the nickname it took
    Registered,   // the server named the nickname; waiting for the end of the MOTD
    LoggedIn,     // the login is complete ("Ready.")
    TearingDown,  // the teardown runs: nothing of this connection is handled any more
    ShutDown,     // the program is closing: QUIT went out, the socket is closed for good
};

/// What moves the connection from one state to another.
enum class ConnectionEvent {
    LookupStarted,     // a connect command, a recent entry or an address started a lookup
    LookupFailed,      // the host name could not be resolved: back to idle, no teardown
    LookupSucceeded,   // the socket starts connecting
    SocketConnected,   // the login lines go out
    NicknameAccepted,  // the server's first line named the nickname it took
    MotdEnded,         // 376 or 422: the login is complete, once per connection
    TearDownStarted,   // disconnect, time-out, peer close, ERROR, all nicknames refused
    TearDownFinished,  // the teardown ran to its end
    ProgramClosing,    // the window closes
};

/// The state that event leads to from state, or nothing when the event means nothing there
/// (a second end of MOTD, a lookup result after a disconnect, a teardown while idle): the
/// caller then does nothing at all.
std::optional<ConnectionState> nextConnectionState(ConnectionState state, ConnectionEvent event);

/// The connection is established: lines are read and may be sent.
constexpr bool isOnline(ConnectionState state) {
    return state == ConnectionState::Registering || state == ConnectionState::Registered ||
           state == ConnectionState::LoggedIn;
}

/// An attempt is under way: connect is disabled, disconnect enabled.
constexpr bool isAttempt(ConnectionState state) {
    return state == ConnectionState::LookingUp || state == ConnectionState::Connecting ||
           isOnline(state);
}

std::string_view connectionStateName(ConnectionState state);

}  // namespace nalvo
