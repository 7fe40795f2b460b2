/*
 * Computes the connection's next state from its current state and an event, and gives each state a
 * lower-case name for display. nextConnectionState accepts one fixed transition per event and
 * refuses everything else, so callers can drop events that arrive out of turn.
 */
#include "core/net/connection_state.h"

namespace nalvo {

std::optional<ConnectionState> nextConnectionState(ConnectionState state, ConnectionEvent event) {
    using S = ConnectionState;
    using E = ConnectionEvent;
    // ShutDown takes no event at all, not even a second ProgramClosing.
    if (state == S::ShutDown) return std::nullopt;
    switch (event) {
        case E::LookupStarted:
            if (state == S::Idle) return S::LookingUp;
            break;
        case E::LookupFailed:
            if (state == S::LookingUp) return S::Idle;
            break;
        case E::LookupSucceeded:
            if (state == S::LookingUp) return S::Connecting;
            break;
        case E::SocketConnected:
            if (state == S::Connecting) return S::Registering;
            break;
        case E::NicknameAccepted:
            if (state == S::Registering) return S::Registered;
            break;
        case E::MotdEnded:
            if (state == S::Registered) return S::LoggedIn;
            break;
        case E::TearDownStarted:
            // Any attempt state (LookingUp through LoggedIn) may start a teardown; from Idle or
            // TearingDown a repeated teardown request yields nothing.
            if (isAttempt(state)) return S::TearingDown;
            break;
        case E::TearDownFinished:
            if (state == S::TearingDown) return S::Idle;
            break;
        // ProgramClosing leads to ShutDown from every state except ShutDown itself.
        case E::ProgramClosing:
            return S::ShutDown;
    }
    // Every pair not matched above falls through its break to here, e.g. MotdEnded while already
    // LoggedIn.
    return std::nullopt;
}

std::string_view connectionStateName(ConnectionState state) {
    switch (state) {
        case ConnectionState::Idle:
            return "idle";
        case ConnectionState::LookingUp:
            return "looking up";
        case ConnectionState::Connecting:
            return "connecting";
        case ConnectionState::Registering:
            return "registering";
        case ConnectionState::Registered:
            return "registered";
        case ConnectionState::LoggedIn:
            return "logged in";
        case ConnectionState::TearingDown:
            return "tearing down";
        case ConnectionState::ShutDown:
            return "shut down";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

}  // namespace nalvo
