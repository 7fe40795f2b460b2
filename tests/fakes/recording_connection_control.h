/*
 * Stands in for the connection behind the connect page: each command is appended to its own public
 * list or counter, and each query answers from `state`, which the test changes through setState().
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/net/connection_control.h"
#include "core/settings/server_tree.h"

namespace nalvo::test {

/// Records what the connect page asks of the connection; the test sets the state the buttons
/// follow and calls setState() to announce it.
class RecordingConnectionControl : public ConnectionControl {
  public:
    struct State {
        bool canConnect = true;
        bool canDisconnect = false;
        bool rawInputEnabled = false;
        std::string nickname = "Yournick";
    };

    void ConnectToSelectedServer(const ServerNode& server) override {
        // Only the address is kept, so the ServerNode must outlive any check of `connected`.
        connected.push_back(&server);
    }
    void connectToRecent(std::size_t index) override { recentPicked.push_back(index); }
    void Disconnect() override { ++disconnects; }
    void ChangeNickname(const std::string& nick) override { nickChanges.push_back(nick); }
    void setInvisible(bool on) override { invisibleClicks.push_back(on); }
    void SendLine(const std::string& line) override { rawLines.push_back(line); }

    bool canConnect() const override { return state.canConnect; }
    bool canDisconnect() const override { return state.canDisconnect; }
    bool rawInputEnabled() const override { return state.rawInputEnabled; }
    std::string currentNickname() const override { return state.nickname; }

    void setState(const State& next) {
        // The state is stored before stateChanged() runs, so anything reacting to it reads the new
        // values.
        state = next;
        stateChanged();
    }

    State state;
    std::vector<const ServerNode*> connected;
    std::vector<std::size_t> recentPicked;
    int disconnects = 0;
    std::vector<std::string> nickChanges;
    std::vector<bool> invisibleClicks;
    std::vector<std::string> rawLines;
};

}  // namespace nalvo::test
