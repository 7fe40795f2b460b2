#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/chat/network_conversations.h"
#include "core/net/asker.h"
#include "core/net/outgoing_message.h"

namespace nalvo {

class Clock;
class IrcSession;
class MessagePeers;
class ServerFeatures;
class Tpickeritem;
struct Settings;

/// What the handlers of other users' lines share: the conversations, the session for
/// sending and the current nickname, the settings, the clock and the client's peers.
class MessageContext {
  public:
    struct Parts {
        NetworkConversations conversations;
        IrcSession& session;
        Settings& settings;
        const Clock& clock;
        MessagePeers& peers;
        std::filesystem::path programFolder;
    };

    explicit MessageContext(Parts parts) : m_parts(std::move(parts)) {}

    const NetworkConversations& conversations() const { return m_parts.conversations; }
    IrcSession& session() const { return m_parts.session; }
    Settings& settings() const { return m_parts.settings; }
    const Clock& clock() const { return m_parts.clock; }
    MessagePeers& peers() const { return m_parts.peers; }
    const std::filesystem::path& programFolder() const { return m_parts.programFolder; }

    /// nick is the current nickname (case folded as the server does).
    bool isMe(std::string_view nick) const;
    /// Ranks, mode parameters, channel types and case folding of the server.
    const ServerFeatures& features() const;
    /// A target beginning with one of the server's channel types; anything else is the
    /// user's own nick.
    bool isChannel(std::string_view target) const;
    /// Two nicks or channel names are the same to the server.
    bool same(std::string_view a, std::string_view b) const;
    /// Sends a message to the server as buildMessage makes it; one it refuses (CR, LF or NUL
    /// in a part, a bad target) is not sent.
    void send(std::string_view command, const std::vector<std::string>& params,
              LastParam last = LastParam::AsNeeded) const;
    /// Sends an automatic answer to asker as send() does; it is dropped while it waits if asker
    /// becomes ignored.
    void sendAnswer(const Asker& asker, std::string_view command,
                    const std::vector<std::string>& params,
                    LastParam last = LastParam::AsNeeded) const;
    void raise(Tpickeritem* conversation, const std::string& name,
               const std::vector<std::string>& values) const;
    /// The folder other users' sound requests are looked up in.
    std::filesystem::path soundFolder() const;

  private:
    Parts m_parts;
};

/// The text after the first `count` bytes, empty when it is shorter.
inline std::string_view after(std::string_view text, std::size_t count) {
    return text.size() > count ? text.substr(count) : std::string_view();
}

/// True when the first bytes of text equal prefix without regard to ASCII case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace nalvo
