#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/common/wiring.h"
#include "core/net/message_peers.h"

namespace nalvo {

class CommandInterpreter;
class DccTransfers;
class EventEngine;
class EventSounds;
class DccChatRequests;
class DccChats;
class DccTransfers;
class FileServer;
class FloodGuard;
class IgnoreList;
class PendingRequests;
class TypedText;

/// The client's side of the message handler's hand-offs: another user's private message goes
/// to the typed-text subsystem, which routes it to its private chat; events, sounds, CTCP
/// answers, DCC offers, the ignore list and the file server reach their subsystems.
class ClientMessagePeers final : public MessagePeers {
  public:
    struct Parts {
        TypedText& typed;
        EventEngine& events;
        EventSounds& sounds;
        PendingRequests& requests;
        CommandInterpreter& interpreter;
        IgnoreList& ignore;
        FloodGuard& flood;
        DccChats& dccChats;
        DccChatRequests& dccChatRequests;
        DccTransfers& dccTransfers;
        FileServer& fileServer;
        /// Another user offers a DCC chat or a file (nick, what is offered).
        std::function<void(const std::string&, const std::string&)> dccOffered;
        /// The network's name as the picker shows it: ignore entries naming another network
        /// do not hold for its lines.
        std::function<std::string()> networkName;
        /// The network whose lines these are: DCC offers and file-server visits that start
        /// here belong to it.
        NetworkId network = kFirstNetwork;
    };

    explicit ClientMessagePeers(Parts parts) : m_parts(std::move(parts)) {
        requireWired("ClientMessagePeers", {{"dccOffered", bool(m_parts.dccOffered)},
                                            {"networkName", bool(m_parts.networkName)}});
    }

    void raiseEvent(Tpickeritem* conversation, const std::string& name,
                    const std::vector<std::string>& values) override;
    void playRequestedSound(const std::string& file) override;
    bool isignored(const std::string& nickLower, const std::string& userHost) override;
    bool floodcheck(const std::string& target, const std::string& nick,
                    const std::string& userHost) override;
    void inboundprivate(const std::string& nick, const std::string& address,
                        const std::string& text, TextStyle style) override;
    int findrequest(const std::string& kind, const std::string& nick) override;
    void completerequest(int index, const std::string& result) override;
    void startdccchat(const std::string& nick, bool fromFileServer) override;
    void inboundDccSend(const std::string& nick, const std::string& userHost,
                        const std::string& text, const std::string& rawLine) override;
    void inboundDccAccept(const std::string& nick, const std::string& text) override;
    void inboundDccChat(const std::string& nick, const std::string& userHost,
                        const std::string& text, const std::string& rawLine) override;
    void inboundDccResume(const std::string& nick, const std::string& text) override;
    void sendfile(const std::string& nick, const std::string& fileName,
                  const std::string& folder) override;
    bool fileServerOn() override;
    void runcommand(Tpickeritem& conversation, const std::string& command) override;

  private:
    Parts m_parts;
};

}  // namespace nalvo
