#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/common/signal.h"
#include "core/dcc/dcc_chat_row.h"
#include "core/dcc/open_dcc_chats.h"

namespace nalvo {

class Clock;
class ConversationRegistry;
class EventEngine;
class FileServerHooks;
class DccNetworks;
class Listener;
class SocketFactory;
class StreamSocket;
class TimerFactory;
class Tpickeritem;
struct Settings;
struct SocketError;

/// Direct chats with other users: the user's own offers (a port listened on, or a passive
/// offer that asks the other user to listen), connections to other users' offers, the list
/// of chats still being set up (`pendingchats`) and its sweep, and the lines of open chats in
/// both directions. An open chat is a DCC conversation of the registry; its connection goes
/// when the conversation closes.
class DccChats {
  public:
    struct Parts {
        SocketFactory& sockets;
        const Clock& clock;
        TimerFactory& timers;
        ConversationRegistry& conversations;
        EventEngine& events;
        DccNetworks& networks;
        const Settings& settings;
        /// The display text of a received line in a chat (the nick before it, ACTION and
        /// SOUND rendered).
        std::function<std::string(Tpickeritem&, const std::string&)> formatLine;
    };

    /// A chat still being set up is given up once older than this (0.004 days).
    static constexpr std::int64_t kPendingLifeMs = 345600;

    explicit DccChats(Parts parts);
    ~DccChats();
    DccChats(const DccChats&) = delete;
    DccChats& operator=(const DccChats&) = delete;

    // A nick names a user of one network: every chat is set up on, and belongs to, the
    // network of the offer or request that started it.

    /// Offers a chat to nick on the network, unless nick is the user or already has a DCC
    /// chat there. `fromFileServer` when the file server's trigger asked for it (no status
    /// notice).
    void startdccchat(NetworkId network, const std::string& nick, bool fromFileServer);
    /// Connects to nick's offer at address (dotted) and port.
    void acceptdccchat(NetworkId network, const std::string& nick, const std::string& address,
                       std::uint16_t port);
    /// nick's passive offer is taken up: listen and offer back with the same token.
    void answerPassiveOffer(NetworkId network, const std::string& nick, const std::string& token);
    /// Whether a passive offer of the user's to nick with this token waits for its answer.
    bool awaitsPassiveAnswer(NetworkId network, const std::string& nick,
                             const std::string& token) const;
    /// Connects to the answer to the user's passive offer; false when none waits.
    bool takePassiveAnswer(NetworkId network, const std::string& nick, const std::string& token,
                           const std::string& address, std::uint16_t port);
    /// A DCC conversation with nick is open on the network (case ignored).
    bool hasChatWith(NetworkId network, const std::string& nick) const;

    /// Bytes typed in a DCC conversation (line end included); nothing when it is not connected.
    void writedccchat(Tpickeritem& record, const std::string& bytes);
    /// Every chat connection of the network is closed and every chat being set up there
    /// dropped (its IRC connection went down). The conversations stay until the registry
    /// closes them.
    void closeNetwork(NetworkId network);
    /// The same for every network (the program closes).
    void closeAll();
    /// Gives up the chats that have been set up for longer than kPendingLifeMs.
    void sweeppendingchats();

    /// The ports listened on for chats: a waiting offer keeps its port until taken or swept.
    std::vector<int> usedPorts() const;
    /// Where the file transfers' ports are read, so that no offer takes one of them.
    void setTransferPorts(std::function<std::vector<int>()> ports) {
        m_transferPorts = std::move(ports);
    }

    /// The file server, whose offers become visits when taken.
    void setFileServer(FileServerHooks* fileServer);
    /// An offer of the user's to nick on the network waits to be taken (case ignored).
    bool isOffering(NetworkId network, const std::string& nick) const;

    /// The chats for the "DCC Chat" page: those being set up, then the open ones.
    std::vector<DccChatRow> rows() const;
    /// The rows changed.
    Signal<> changed;

  private:
    struct Pending;

    std::unique_ptr<Pending> newPending(NetworkId network, const std::string& nick, bool ours);
    /// Drops the chats being set up that match, without a word.
    template <class Which>
    void dropPending(Which which);
    /// Adds a chat being set up to the list; returns its serial.
    std::uint64_t addPending(std::unique_ptr<Pending> entry);
    Pending* findPending(std::uint64_t serial) const;
    std::unique_ptr<Pending> takePending(std::uint64_t serial);
    std::string localNumber(NetworkId network) const;
    /// The ports of the chats and of the file transfers.
    std::vector<int> allUsedPorts() const;
    /// Listens on a fresh port for nick; 0 when listening failed (the status line says so).
    std::uint16_t listenFor(Pending& entry);
    void connectTo(Pending& entry, const std::string& address, std::uint16_t port);

    bool visitorFits(const Pending& entry);
    void openChat(Tpickeritem& record, const std::string& nick,
                  std::unique_ptr<StreamSocket> connection, bool fromFileServer);
    void onConnected(std::uint64_t serial);
    void onConnectFailed(std::uint64_t serial, const SocketError& error);
    void onPeer(std::uint64_t serial, std::unique_ptr<StreamSocket> peer);

    Parts m_parts;
    std::vector<std::unique_ptr<Pending>> m_pending;
    OpenDccChats m_open;
    std::uint64_t m_lastSerial = 0;
    std::uint64_t m_lastToken = 0;
    std::function<std::vector<int>()> m_transferPorts;
    FileServerHooks* m_fileServer = nullptr;
};

}  // namespace nalvo
