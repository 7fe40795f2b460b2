#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/common/signal.h"
#include "core/dcc/dcc_chat_row.h"

namespace nalvo {

class Clock;
class ConversationRegistry;
class EventEngine;
class FileServerHooks;
class StreamSocket;
class TimerFactory;
class Tpickeritem;

/// The connected DCC chats: each belongs to a DCC conversation and goes when it closes. The
/// lines received are shown in the conversation as they are completed, a flood of them in
/// bounded batches with other events between; the end of a chat is shown after its last line
/// and the conversation stays.
class OpenDccChats {
  public:
    struct Parts {
        ConversationRegistry& conversations;
        EventEngine& events;
        TimerFactory& timers;
        const Clock& clock;
        /// The display text of a received line.
        std::function<std::string(Tpickeritem&, const std::string&)> formatLine;
        /// A chat opened, ended or went.
        std::function<void()> changed;
    };

    explicit OpenDccChats(Parts parts);
    ~OpenDccChats();
    OpenDccChats(const OpenDccChats&) = delete;
    OpenDccChats& operator=(const OpenDccChats&) = delete;

    /// The connection of the DCC conversation record with nick. `started` runs once the chat
    /// can be written to, before anything the peer sent is read.
    void open(Tpickeritem& record, const std::string& nick,
              std::unique_ptr<StreamSocket> connection, const std::function<void()>& started = {});
    /// The file server, which hears the lines and the end of its visitors' chats.
    void setFileServer(FileServerHooks* fileServer) { m_fileServer = fileServer; }
    /// Bytes for the chat of a conversation; dropped when it is not connected.
    void write(std::uint64_t conversation, const std::string& bytes);
    /// Closes every connection; the conversations stay.
    void closeAll();
    /// Closes the connections of the chats that belong to the network.
    void closeNetwork(NetworkId network);
    /// The rows of the open chats for the "DCC Chat" page.
    void addRows(std::vector<DccChatRow>& rows) const;

  private:
    struct Chat;

    Chat* find(std::uint64_t conversation) const;
    template <class Which>
    void closeWhere(Which which);
    void onReadable(std::uint64_t conversation);
    void onDisconnected(std::uint64_t conversation);
    // One step of a chat's batches: shows its next line, or its end once it ended.
    bool showNextLine(std::uint64_t conversation);
    /// Shows a line of the other user's; a whole line (ended by LF) of a file-server visit is
    /// also the visitor's command.
    void showLine(std::uint64_t conversation, const std::string& line, bool whole = true);
    void showEnd(std::uint64_t conversation);
    void forget(std::uint64_t conversation);
    void changed() const;

    Parts m_parts;
    std::vector<std::unique_ptr<Chat>> m_chats;
    Signal<std::uint64_t>::Connection m_removed;
    FileServerHooks* m_fileServer = nullptr;
};

}  // namespace nalvo
