#pragma once

#include <filesystem>
#include <string>

#include "scenarios/dcc_chat_scenario.h"
#include "support/temp_folder.h"

namespace nalvo::test {

/// The whole client logged in as alpha with its file server switched on over a small tree in
/// "Received Files": visitors type the trigger in #c and the test plays their end of the chat.
class FileServerScenario : public DccChatScenario {
  protected:
    FileServerScenario() {
        namespace fs = std::filesystem;
        fs::create_directories(root() / "Music" / "Live");
        fs::create_directories(folder() / "fileserver");
        writeBytes(root() / "Readme.TXT", "12345");
        writeBytes(root() / "Music" / "Song.mp3", "abc");
        client->fileServer().setOn(true);
        server->takeWritten();
    }

    std::filesystem::path root() const { return folder() / "Received Files"; }
    void writeMessage(const std::string& name, const std::string& text) {
        writeBytes(folder() / "fileserver" / name, text);
    }

    /// nick types the trigger in #c and connects to the chat offered.
    FakeStreamSocket* visit(const std::string& nick) {
        feed(":" + nick + "!" + nick + "@v.example PRIVMSG #c :!fileserve");
        FakeListener* listener = fakes.sockets.lastListener();
        if (!listener) return nullptr;
        return listener->acceptPeer("192.0.2.9", 41000);
    }
    /// The lines the visitor received since the last call.
    static Strings received(FakeStreamSocket& visitor) {
        Strings out;
        const std::string written = visitor.takeWritten();
        for (std::size_t at = 0, end; (end = written.find('\n', at)) != std::string::npos;
             at = end + 1)
            out.push_back(written.substr(at, end - at));
        return out;
    }
    /// The visitor types line; what it receives in answer.
    static Strings type(FakeStreamSocket& visitor, const std::string& line) {
        visitor.feed(line + "\n");
        return received(visitor);
    }
};

}  // namespace nalvo::test
