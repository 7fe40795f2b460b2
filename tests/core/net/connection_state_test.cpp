/*
 * Checks the connection state machine exhaustively. For every state and event pair,
 * nextConnectionState must give the state listed in kTransitions, or nothing if the pair is not
 * listed. It also checks which states isOnline and isAttempt accept.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "core/net/connection_state.h"

namespace nalvo::test {
namespace {

using S = ConnectionState;
using E = ConnectionEvent;

// These arrays must hold every enumerator. A state or event left out here is never checked against
// the table.
constexpr S kStates[] = {S::Idle,       S::LookingUp, S::Connecting,  S::Registering,
                         S::Registered, S::LoggedIn,  S::TearingDown, S::ShutDown};
constexpr E kEvents[] = {E::LookupStarted,   E::LookupFailed,     E::LookupSucceeded,
                         E::SocketConnected, E::NicknameAccepted, E::MotdEnded,
                         E::TearDownStarted, E::TearDownFinished, E::ProgramClosing};

// Every transition there is; any other pair of state and event changes nothing.
const std::map<std::pair<S, E>, S> kTransitions = {
    {{S::Idle, E::LookupStarted}, S::LookingUp},
    {{S::LookingUp, E::LookupFailed}, S::Idle},
    {{S::LookingUp, E::LookupSucceeded}, S::Connecting},
    {{S::Connecting, E::SocketConnected}, S::Registering},
    {{S::Registering, E::NicknameAccepted}, S::Registered},
    {{S::Registered, E::MotdEnded}, S::LoggedIn},
    {{S::LookingUp, E::TearDownStarted}, S::TearingDown},
    {{S::Connecting, E::TearDownStarted}, S::TearingDown},
    {{S::Registering, E::TearDownStarted}, S::TearingDown},
    {{S::Registered, E::TearDownStarted}, S::TearingDown},
    {{S::LoggedIn, E::TearDownStarted}, S::TearingDown},
    {{S::TearingDown, E::TearDownFinished}, S::Idle},
    {{S::Idle, E::ProgramClosing}, S::ShutDown},
    {{S::LookingUp, E::ProgramClosing}, S::ShutDown},
    {{S::Connecting, E::ProgramClosing}, S::ShutDown},
    {{S::Registering, E::ProgramClosing}, S::ShutDown},
    {{S::Registered, E::ProgramClosing}, S::ShutDown},
    {{S::LoggedIn, E::ProgramClosing}, S::ShutDown},
    {{S::TearingDown, E::ProgramClosing}, S::ShutDown},
};

// Covers all 8 × 9 = 72 pairs. For example, Idle with SocketConnected is not in the table, so the
// result must be empty. Only TearDownStarted or ProgramClosing interrupt an attempt.
TEST(ConnectionState, EveryStateAndEventLeadsWhereTheTableSays) {
    for (const S state : kStates) {
        for (const E event : kEvents) {
            const auto found = kTransitions.find({state, event});
            const std::optional<S> next = nextConnectionState(state, event);
            // Events are shown by their integer value, because only states have a name function.
            SCOPED_TRACE(std::string(connectionStateName(state)) + " + event " +
                         std::to_string(static_cast<int>(event)));
            if (found == kTransitions.end())
                EXPECT_FALSE(next.has_value()) << connectionStateName(*next);
            else
                EXPECT_EQ(next, found->second);
        }
    }
}

// Registering, Registered and LoggedIn are online. isAttempt also accepts LookingUp and
// Connecting. Idle, TearingDown and ShutDown are neither.
TEST(ConnectionState, OnlyAnEstablishedConnectionReadsAndSends) {
    for (const S state : kStates) {
        const bool online =
            state == S::Registering || state == S::Registered || state == S::LoggedIn;
        EXPECT_EQ(isOnline(state), online) << connectionStateName(state);
        EXPECT_EQ(isAttempt(state), online || state == S::LookingUp || state == S::Connecting)
            << connectionStateName(state);
    }
}

}  // namespace
}  // namespace nalvo::test
