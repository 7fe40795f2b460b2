#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/net/irc_session.h"

namespace nalvo::test {

/// A connection as the handlers of lines and commands see it: logged in as `nick` to `host`,
/// it keeps every line sent, in order.
class RecordingSession : public IrcSession {
  public:
    void SendLine(const std::string& line) override {
        if (connected) lines.push_back(line);
    }
    void sendAnswer(const Asker& /*asker*/, const std::string& line) override { SendLine(line); }
    bool isConnected() const override { return connected; }
    std::string currentNickname() const override { return nick; }
    void setCurrentNickname(const std::string& newNick) override { nick = newNick; }
    void ChangeNickname(const std::string& wanted) override { nickRequests.push_back(wanted); }
    std::string serverHost() const override { return host; }
    void Quit(const std::string& reason) override {
        SendLine(reason.empty() ? "QUIT" : "QUIT :" + reason);
        connected = false;
    }
    const ServerFeatures& features() const override { return serverFeatures; }
    bool capabilityEnabled(std::string_view name) const override {
        return capabilities.find(name) != capabilities.end();
    }

    /// The lines sent since the last call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    bool connected = true;
    std::string nick = "alpha";
    std::string host = "irc.example.net";
    std::vector<std::string> lines;
    std::vector<std::string> nickRequests;
    ServerFeatures serverFeatures;
    std::set<std::string, std::less<>> capabilities;
};

}  // namespace nalvo::test
