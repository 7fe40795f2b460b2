#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/net/connection_peers.h"

namespace nalvo::test {

/// Records what the connection handed to the rest of the client, in order (the calls that
/// only switch buttons or subsystems off are not recorded).
class RecordingPeers : public ConnectionPeers {
  public:
    void handleUserLine(const IrcMessage& line) override { calls.push_back("user " + line.line); }
    void handleServerReply(const IrcMessage& reply) override {
        calls.push_back("reply " + reply.command);
    }
    void servermessage(const std::string& text) override { calls.push_back("server " + text); }
    // A batch's lines as they would come one by one; the server's times and replays go unseen.
    void handleNetBatch(const NetBatch& batch) override {
        for (const IrcMessage& line : batch.lines)
            handleUserLine(line);
    }
    void setLineTime(std::optional<std::int64_t>) override {}
    void setLineReplayed(bool) override {}
    void raiseEvent(const std::string& name) override { calls.push_back("event " + name); }
    void runcommand(const std::string& command) override { calls.push_back("run " + command); }
    void openIdentListener(const PortPair&) override { calls.push_back("openIdent"); }
    void startLagTimer() override { calls.push_back("startLag"); }
    void stopLagTimer() override { calls.push_back("stopLag"); }
    void closeConversations() override { calls.push_back("closeConversations"); }
    void showFirstPickerRow() override { calls.push_back("showFirstRow"); }

    // Buttons and subsystems whose part in login and teardown the tests read elsewhere.
    void setJoinSelectedEnabled(bool) override {}
    void setChannelListEnabled(bool) override {}
    void startFileServerIfOn() override {}
    void discardrequests() override {}
    void forgetHostLookup() override {}
    void resetDccPrompts() override {}
    void clearNotifyStatus() override {}
    void clearServerView() override {}
    void stopFileServer() override {}
    void closeDccConnections() override {}
    void closeIdentListener() override {}
    void keepConversations() override {}

    /// The channels the client has open, as the registry would list them.
    std::vector<ChannelToRejoin> openChannels() const override { return channels; }

    std::vector<std::string> calls;
    std::vector<ChannelToRejoin> channels;
};

}  // namespace nalvo::test
