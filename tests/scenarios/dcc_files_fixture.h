#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/dcc/dcc_transfers.h"
#include "scenarios/client_scenario.h"

namespace nalvo::test {

/// The whole client on fakes with its file transfers at hand: "bob" (b@bob.example) offers
/// and asks for files, the test plays bob's end of each DCC connection.
class DccFilesScenario : public ClientScenario {
  protected:
    DccTransfers& transfers() { return client->transfers(); }
    Settings& settings() { return client->settings(); }

    /// A CTCP request from bob to the user.
    void fromBob(const std::string& body) {
        feed(":bob!b@bob.example PRIVMSG alpha :\x01" + body + "\x01");
    }
    /// Lines the client sent to the server since the last call.
    std::string sentLines() { return server->takeWritten(); }

    std::filesystem::path receiveFolder() const { return folder() / "Received Files"; }

    static std::string pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        return bytes;
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    const TransferRow& lastSendingRow() { return transfers().sendingRows().rows().back(); }
    const TransferRow& lastReceivingRow() { return transfers().receivingRows().rows().back(); }

    /// The 4 bytes of an acknowledgement of position.
    static std::string ack(std::uint32_t position) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] =
                static_cast<char>((position >> (24 - 8 * i)) & 0xFF);
        return bytes;
    }
};

}  // namespace nalvo::test
