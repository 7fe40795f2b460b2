#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/nalvo_client.h"
#include "core/net/irc_url.h"
#include "fakes/fake_platform.h"
#include "support/temp_folder.h"

namespace nalvo::test {

/// The whole client on fakes, logged in to irc.example.net as "alpha": the test plays the
/// server with feed() and reads what the user would see.
class ClientScenario : public ::testing::Test {
  protected:
    ClientScenario() {
        std::filesystem::create_directories(m_folder / "logs");
        std::ofstream(m_folder / "nlvsrvs.txt") << "SERVER LIST\n";
        // Lines leave at once here, and the silent test server is given the longest time-out:
        // the send queue's pace and the check for a dead server have tests of their own, and
        // lines are compared without time stamps.
        std::ofstream(m_folder / "nalvo.ini") << "[USER]\nnicks=alpha,beta,\nlastnick=alpha\n"
                                                 "[CONNECTION]\nqueueinterval=0\npingtimeout=3600\n"
                                                 "[DESKTOP]\ntimestamps=0\ntimestampsinlogs=0\n";
        client = std::make_unique<NalvoClient>(fakes.platform, m_folder.path());
        client->startUp();
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
        server->takeWritten();
    }
    // The client goes before its folder.
    ~ClientScenario() override { client.reset(); }

    /// Lines from the server; a missing final CR LF is added.
    void feed(std::string lines) {
        if (lines.size() < 2 || lines.compare(lines.size() - 2, 2, "\r\n") != 0) lines += "\r\n";
        server->feed(lines);
    }
    /// The lines sent to the server since the last call, without CR LF.
    std::vector<std::string> sentLines() {
        std::vector<std::string> out;
        const std::string written = fakes.sockets.takeWrittenBy(server);
        for (std::size_t at = 0, end; (end = written.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            out.push_back(written.substr(at, end - at));
        return out;
    }
    /// Connects again with the send queue at a pace of a line per intervalMs after a burst.
    /// The login spent some of the burst: ten quiet seconds make it whole again.
    void reconnectAtPace(int intervalMs) {
        client->connection().Disconnect();
        client->settings().connection.queueIntervalMs = intervalMs;
        client->connectAtStart(*parseIrcUrl("irc://irc.example.net"));
        fakes.hostLookup.resolve("irc.example.net", "192.0.2.7");
        server = fakes.sockets.lastStream();
        server->acceptConnection();
        feed(":irc.example.net 001 alpha :Welcome\r\n:irc.example.net 376 alpha :End of MOTD");
    }
    std::string status() const { return client->statusLine().current(); }
    bool statusShows(const std::string& text) const {
        for (const std::string& notice : client->statusLine().notices())
            if (notice == text) return true;
        return false;
    }
    /// The text of the last line of a conversation's chat view.
    std::string lastLine(const Tpickeritem& conversation) const {
        const Tchattext& view = *conversation.chatview;
        std::string text;
        for (std::size_t i = view.words().size(); i-- > 0;) {
            text = std::string(view.wordText(view.words()[i])) + text;
            if (view.words()[i].linestart) break;
        }
        return text;
    }
    const std::filesystem::path& folder() const { return m_folder.path(); }

    FakePlatform fakes;
    std::unique_ptr<NalvoClient> client;
    FakeStreamSocket* server = nullptr;

  private:
    TempFolder m_folder;
};

}  // namespace nalvo::test
