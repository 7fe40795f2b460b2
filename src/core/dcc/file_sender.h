#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/chat/network_id.h"
#include "core/dcc/dcc_request.h"
#include "core/dcc/live_transfers.h"
#include "core/dcc/transfer_parts.h"
#include "core/dcc/transfer_rows.h"

namespace nalvo {

class StreamSocket;
class Timer;

/// The user's files going to other users (`outboundtransfers`): each is offered with a CTCP
/// DCC SEND, waits for the receiver on a listening port of its own (or, offered passively,
/// for the receiver's port to connect to), streams the file, answers DCC RESUME before the
/// start, and shows its progress in the "Sending" list.
class FileSender {
  public:
    /// The file is read and handed to the connection in blocks of this size...
    static constexpr std::size_t kBlockSize = 4096;
    /// ...and blocks are queued until this much waits to be sent, so the connection never
    /// runs dry between two turns of the event loop.
    static constexpr std::size_t kQueuedBytes = 256 * 1024;
    /// Seconds a finished or broken transfer stays before it is removed.
    static constexpr int kLingerSeconds = 10;

    /// `takenPorts` are all the ports DCC listens on, which an offer must not take.
    FileSender(TransferParts& parts, TransferRows& rows,
               std::function<std::vector<int>()> takenPorts);
    ~FileSender();
    FileSender(const FileSender&) = delete;
    FileSender& operator=(const FileSender&) = delete;

    /// Offers folder/filename to nick on the network; `theme` 1 offers it as a theme file.
    void sendfile(NetworkId network, const std::string& nick, const std::string& filename,
                  const std::filesystem::path& folder, int theme);
    /// A DCC RESUME from nick on the network.
    void inboundDccResume(NetworkId network, const std::string& nick, const DccRequest& request);
    /// A DCC SEND from nick that answers one of the user's passive offers: connects to it.
    /// False when it answers none.
    bool passiveReply(NetworkId network, const std::string& nick, const DccRequest& request);
    /// Ends every transfer without a word (the program closes).
    void cancelalloutbound();
    /// Ends the network's transfers without a word (its connection is lost).
    void canceloutbound(NetworkId network);
    /// "Remove a File Transfer Task from List Below": cancels the rows' transfers and
    /// deletes the rows.
    void removeRows(const std::vector<std::uint64_t>& ids);
    /// The ports the transfers listen on.
    std::vector<int> usedPorts() const;
    /// A transfer of the file named so goes to nick on the network (offered, running or just
    /// ended, case ignored): sendfile() offers it again only once that one is gone.
    bool isSending(NetworkId network, const std::string& nick, const std::string& filename) const;
    std::size_t activeCount() const { return m_transfers.size(); }

  private:
    struct Transfer;
    enum class Status { Looking, Connected, Sending, Done, KilledByDest, Ended };

    Transfer* findByRow(std::uint64_t row) const;
    void onPeer(Transfer& transfer, std::unique_ptr<StreamSocket> peer);
    void onConnected(Transfer& transfer);
    void pump(Transfer& transfer);
    void onWritten(Transfer& transfer);
    void onAcknowledgement(Transfer& transfer);
    void onDisconnected(Transfer& transfer);
    void onTimer();
    /// Ends a transfer whose row shows `status`; the row stays.
    void fail(Transfer& transfer, const std::string& status, bool announce = false);
    void setColumns(Transfer& transfer);
    void event(const char* name, const Transfer& transfer);
    std::int64_t now() const;

    TransferParts& m_parts;
    TransferRows& m_rows;
    std::function<std::vector<int>()> m_takenPorts;
    LiveTransfers<Transfer> m_transfers;
    std::unique_ptr<Timer> m_timer;
    std::uint64_t m_nextToken = 1;
};

}  // namespace nalvo
